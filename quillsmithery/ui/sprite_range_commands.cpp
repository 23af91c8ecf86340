#include "sprite_range_commands.h"

#include "platform/desktop.h"
#include "quillsmithery/model/sprite_ranges.h"

#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace quill::ui {

namespace {

QString listed(const std::vector<int>& sprites) {
    QStringList numbers;
    for (int sprite : sprites)
        numbers.append(QString::number(sprite));
    return numbers.join(", ");
}

} // namespace

SpriteRangeCommands::SpriteRangeCommands(QWidget& window, platform::Desktop& desktop,
                                         SpriteEditor& editor)
    : QObject(&window), window_(window), desktop_(desktop), editor_(editor) {}

void SpriteRangeCommands::choose(int sprite, Qt::KeyboardModifiers modifiers) {
    if (!isEditableSprite(sprite)) return;
    const int current = editor_.currentSprite();
    std::vector<int> chosen;
    if (modifiers & Qt::ShiftModifier) {
        for (int slot = std::min(sprite, current); slot <= std::max(sprite, current); ++slot)
            chosen.push_back(slot);
    } else {
        chosen = chosenOrCurrent();
        const auto place = std::lower_bound(chosen.begin(), chosen.end(), sprite);
        if (place != chosen.end() && *place == sprite) {
            if (sprite != current) chosen.erase(place);
        } else {
            chosen.insert(place, sprite);
        }
    }
    // The current sprite alone is no range.
    if (chosen.size() < 2) chosen.clear();
    editor_.setChosenSprites(chosen);
    emit chosenChanged();
}

void SpriteRangeCommands::forgetChosen() {
    if (editor_.chosenSprites().empty()) return;
    editor_.setChosenSprites({});
    emit chosenChanged();
}

void SpriteRangeCommands::followCurrent() {
    const std::vector<int>& chosen = editor_.chosenSprites();
    if (!std::binary_search(chosen.begin(), chosen.end(), editor_.currentSprite())) forgetChosen();
}

std::vector<int> SpriteRangeCommands::chosenOrCurrent() const {
    const std::vector<int>& chosen = editor_.chosenSprites();
    return chosen.empty() ? std::vector<int>{editor_.currentSprite()} : chosen;
}

void SpriteRangeCommands::copy(const std::vector<int>& sprites) {
    copied_ = copySprites(editor_.spriteBank(), sprites);
}

bool SpriteRangeCommands::paste() {
    if (copied_.empty()) return false;
    const SpritesPaste paste = pasteSprites(editor_.spriteBank(), editor_.currentSprite(), copied_);
    if (!paste.overwritten.empty() &&
        !desktop_.askYesNo(&window_, "Coller",
                           QString("Les sprites %1 ne sont pas vides. Les remplacer par les "
                                   "sprites copiés ?")
                               .arg(listed(paste.overwritten))))
        return true;
    emit bankEdited("Coller", paste.changes, editor_.animations());
    return true;
}

void SpriteRangeCommands::insertSprite() {
    const BankReorder insertion =
        quill::insertSprite(editor_.spriteBank(), editor_.animations(), editor_.currentSprite());
    if (insertion.losesSprite &&
        !desktop_.askYesNo(&window_, "Insérer un sprite vide",
                           QString("Le sprite %1 n'est pas vide : il sera perdu. Insérer quand "
                                   "même un sprite vide ?")
                               .arg(Last_Editable_Sprite)))
        return;
    forgetChosen();
    emit bankEdited("Insérer un sprite vide", insertion.changes, insertion.animations);
}

void SpriteRangeCommands::deleteSprites() {
    const std::vector<int> gone = chosenOrCurrent();
    const BankReorder deletion =
        quill::deleteSprites(editor_.spriteBank(), editor_.animations(), gone);
    forgetChosen();
    editor_.selectSprite(gone.front());
    emit bankEdited(gone.size() == 1 ? "Supprimer le sprite" : "Supprimer les sprites",
                    deletion.changes, deletion.animations);
}

void SpriteRangeCommands::moveSprites(int dragged, int to) {
    if (!isEditableSprite(dragged)) return;
    const std::vector<int>& chosen = editor_.chosenSprites();
    const std::vector<int> moved = std::binary_search(chosen.begin(), chosen.end(), dragged)
                                       ? chosen
                                       : std::vector<int>{dragged};
    const BankReorder move =
        quill::moveSprites(editor_.spriteBank(), editor_.animations(), moved, to);
    if (move.changes.empty() && move.animations == editor_.animations()) return;
    // The sprites chosen and the current one go with the move.
    std::vector<int> placed;
    for (int sprite : chosen)
        placed.push_back(move.places[sprite]);
    std::sort(placed.begin(), placed.end());
    editor_.setChosenSprites(placed);
    editor_.selectSprite(move.places[editor_.currentSprite()]);
    emit chosenChanged();
    emit bankEdited(moved.size() == 1 ? "Déplacer le sprite" : "Déplacer les sprites", move.changes,
                    move.animations);
}

} // namespace quill::ui
