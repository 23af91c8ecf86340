// The editor window's commands over pens across sprites: Effets' replace and swap, and the
// choice of keeping pens or colours when inks are read from a file.
#include "editor_window.h"
#include "pen_dialog.h"
#include "platform/desktop.h"
#include "quillsmithery/model/figure.h"
#include "quillsmithery/model/pen_maps.h"

#include <numeric>

namespace quill::ui {

namespace {

const QString Replace_Pen_Step = "Remplacer un stylo";
const QString Swap_Pens_Step = "Échanger deux stylos";
const QString Keep_Pens_Choice = "Garder les stylos";
const QString Keep_Colors_Choice = "Garder les couleurs";
const QString Keep_Question =
    "Les sprites peuvent garder leurs stylos, qui prennent les nouvelles encres, ou garder leurs "
    "couleurs : chaque stylo devient celui dont la nouvelle encre est la plus proche.";

QString inexactText(int pens) {
    if (pens == 0) return "Toutes les couleurs des sprites sont dans la nouvelle palette.";
    if (pens == 1)
        return "1 stylo n'avait pas sa couleur exacte dans la nouvelle palette : il a pris la plus "
               "proche.";
    return QString("%1 stylos n'avaient pas leur couleur exacte dans la nouvelle palette : ils ont "
                   "pris la plus proche.")
        .arg(pens);
}

// "les stylos 2 et 9 deviennent le stylo 6", "les stylos 1, 3 et 5 deviennent le stylo 4".
QString mergeText(const PenMerge& merge) {
    QStringList pens;
    for (const Pen pen : merge.pens)
        pens << QString::number(pen.number());
    const QString last = pens.takeLast();
    return QString("les stylos %1 et %2 deviennent le stylo %3")
        .arg(pens.join(", "), last, QString::number(merge.into.number()));
}

QString mergeQuestion(const std::vector<PenMerge>& merges) {
    QStringList lines;
    for (const PenMerge& merge : merges)
        lines << mergeText(merge);
    return "Pour garder les couleurs, des stylos se confondent :\n" + lines.join(" ;\n") + ".";
}

// The sprites of every frame of the animation.
std::vector<int> animationSprites(const Animation& animation) {
    std::vector<int> sprites(animation.lastSprite() - animation.first + 1);
    std::iota(sprites.begin(), sprites.end(), animation.first);
    return sprites;
}

} // namespace

void EditorWindow::replacePen() {
    const SpriteBank& bank = editor_.spriteBank();
    const Animation* animation = animationHolding(editor_.animations(), editor_.currentSprite());
    const std::optional<CellRect>& selection = editor_.selection();
    const PenScopes available{selection && !selection->empty(), animation != nullptr,
                              !editor_.chosenSprites().empty()};
    PenDialog dialog(PenDialog::Purpose::Replace, editor_.palette(),
                     editor_.penOf(MouseButton::Left), editor_.penOf(MouseButton::Right), available,
                     this);
    if (dialog.exec() != QDialog::Accepted) return;
    const Pen from = dialog.first(), to = dialog.second();
    SpriteChanges changes;
    switch (dialog.scope()) {
    case PenScope::Selection:
        changes = quill::replacePen(bank, editor_.currentFigure(), *selection, from, to);
        break;
    case PenScope::Sprite:
        changes = quill::replacePen(bank, editor_.currentFigure().heldSprites(), from, to);
        break;
    case PenScope::AnimationFrames:
        changes = quill::replacePen(bank, animationSprites(*animation), from, to);
        break;
    case PenScope::ChosenSprites:
        changes = quill::replacePen(bank, editor_.chosenSprites(), from, to);
        break;
    case PenScope::AllSprites:
        changes = quill::replacePen(bank, editableSprites(), from, to);
        break;
    }
    changeBank(Replace_Pen_Step, changes, editor_.animations());
}

void EditorWindow::swapPens() {
    PenDialog dialog(PenDialog::Purpose::Swap, editor_.palette(), editor_.penOf(MouseButton::Left),
                     editor_.penOf(MouseButton::Right), {}, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const Pen first = dialog.first(), second = dialog.second();
    const PenRemap swap = quill::swapPens(editor_.spriteBank(), editor_.palette(), first, second);
    // A button keeps its colour: its pen moves with the swap, and back at an undo.
    const auto swapped = [first, second](Pen pen) {
        return pen == first ? second : pen == second ? first : pen;
    };
    const Pen left = editor_.penOf(MouseButton::Left), right = editor_.penOf(MouseButton::Right);
    const auto swapButtons = [this, left, right, swapped](bool after) {
        editor_.pickPen(MouseButton::Left, after ? swapped(left) : left);
        editor_.pickPen(MouseButton::Right, after ? swapped(right) : right);
    };
    changeBank(Swap_Pens_Step, swap.changes, editor_.animations(), swap.palette, swapButtons);
}

// Asked only where the answer makes a difference: a sprite that is used shows a pen whose ink
// changes. Keeping the colours asks again when it would make pens one.
void EditorWindow::takeReadPalette(const QString& step, const Palette& palette) {
    const PenRemap remap = keepColors(editor_.spriteBank(), editor_.palette(), palette);
    if (remap.changes.empty()) {
        changePalette(step, palette);
        return;
    }
    const auto choice =
        desktop_.askChoice(this, step, Keep_Question, {Keep_Pens_Choice, Keep_Colors_Choice});
    if (!choice) return;
    if (*choice == 0) {
        changePalette(step, palette);
        return;
    }
    // Pens that become one cannot be told apart again: said before anything changes.
    if (!remap.merges.empty() &&
        !desktop_.askChoice(this, step, mergeQuestion(remap.merges), {Keep_Colors_Choice}))
        return;
    changeBank(step, remap.changes, editor_.animations(), palette);
    desktop_.showMessage(this, step, inexactText(remap.inexactPens), platform::MessageIcon::None);
}

} // namespace quill::ui
