#include "plus_sprite_export.h"

#include "editor_texts.h"
#include "platform/desktop.h"
#include "platform/export_target.h"
#include "platform/file_io.h"
#include "quillsmithery/model/plus_sprites.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/source_files.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QStringList>

namespace quill::ui {

namespace {

const QString Title = "Sprites matériels (CPC Plus)";

QString figureText(const Figure& figure) {
    const auto sprites = figure.heldSprites();
    if (figure.shape().sprites() == 1)
        return QString("Le sprite en cours (sprite %1)").arg(figure.first());
    return QString("La figure en cours (%1 × %2 sprites, du sprite %3 au sprite %4)")
        .arg(figure.shape().across)
        .arg(figure.shape().down)
        .arg(sprites.front())
        .arg(sprites.back());
}

QString animationText(const Animation& animation) {
    return QString(animation.frames() == 1 ? "L'animation %1 (%2 image de %3 × %4 sprites)"
                                           : "L'animation %1 (%2 images de %3 × %4 sprites)")
        .arg(QString::fromStdString(animation.name))
        .arg(animation.frames())
        .arg(animation.shape.across)
        .arg(animation.shape.down);
}

// What the hardware sprites of a figure of `shape` are, and where each goes.
QString layoutText(BlockShape shape) {
    const PlusSpriteGrid grid = plusSpriteGrid(shape);
    QStringList places;
    for (int k = 0; k < grid.count(); ++k)
        places.append(QString("sprite %1 en (%2, %3)").arg(k).arg(grid.x(k)).arg(grid.y(k)));
    return QString("Chaque image : %1 × %2 sprites matériels de 16 × 16 pixels, agrandis 4 fois en "
                   "largeur et 1 fois en hauteur, pour que chaque pixel soit un pixel du mode 0.\n"
                   "Leur place depuis le coin haut gauche de la figure, en pixels du mode 0 et en "
                   "lignes : %3.\n"
                   "Leurs 15 couleurs sont les encres des stylos 1 à 15 ; le stylo 0 est "
                   "transparent.\n"
                   "Seul un CPC Plus les montre : un CPC standard n'a pas de sprites matériels.")
        .arg(grid.across)
        .arg(grid.down)
        .arg(places.join(", "));
}

} // namespace

PlusSpriteDialog::PlusSpriteDialog(const Figure& figure, const std::vector<Animation>& animations,
                                   const Animation* chosen, QWidget* parent)
    : QDialog(parent), figure_(figure), animations_(animations) {
    setObjectName("plusSpriteDialog");
    setWindowTitle(Title);
    auto* form = new QFormLayout(this);
    frames_ = new QComboBox(this);
    frames_->setObjectName("plusSpriteFrames");
    frames_->addItem(figureText(figure));
    for (const Animation& animation : animations)
        frames_->addItem(animationText(animation));
    frames_->setCurrentIndex(chosen ? int(chosen - animations.data()) + 1 : 0);
    form->addRow("Exporter :", frames_);

    output_ = new QComboBox(this);
    output_->setObjectName("plusSpriteOutput");
    output_->addItems({"Un fichier binaire du CPC (chargé en &8000)",
                       "Une source pour un programme (assembleur ou C)"});
    form->addRow("Sous la forme de :", output_);

    layout_ = new QLabel(this);
    layout_->setObjectName("plusSpriteLayout");
    layout_->setWordWrap(true);
    layout_->setMinimumWidth(480);
    form->addRow(layout_);
    connect(frames_, &QComboBox::currentIndexChanged, this, &PlusSpriteDialog::showLayout);
    showLayout();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

std::vector<Figure> PlusSpriteDialog::frames() const {
    const int chosen = frames_->currentIndex();
    if (chosen == 0) return {figure_};
    return animationFigures(animations_[std::size_t(chosen - 1)]);
}

PlusSpriteDialog::Output PlusSpriteDialog::output() const {
    return output_->currentIndex() == 0 ? Output::Binary : Output::Source;
}

void PlusSpriteDialog::showLayout() {
    layout_->setText(layoutText(frames().front().shape()));
}

PlusSpriteExport::PlusSpriteExport(QWidget& window, platform::Desktop& desktop,
                                   const SpriteEditor& editor, std::function<QString()> bankFile,
                                   std::function<bool()> packed)
    : QObject(&window), window_(window), desktop_(desktop), editor_(editor),
      bankFile_(std::move(bankFile)), packed_(std::move(packed)) {}

void PlusSpriteExport::exportPlusSprites() {
    const auto& animations = editor_.animations();
    PlusSpriteDialog dialog(editor_.currentFigure(), animations,
                            animationHolding(animations, editor_.currentSprite()), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::vector<Figure> frames = dialog.frames();
    if (dialog.output() == PlusSpriteDialog::Output::Binary) {
        writeBinary(frames);
        return;
    }
    cpc::ui::exportSource(&window_, desktop_, bankFile_(),
                          plusSpriteSourceBlocks(editor_.spriteBank(), editor_.palette(), frames),
                          packed_(), platform::Language::French, Error_Title);
}

void PlusSpriteExport::writeBinary(const std::vector<Figure>& frames) {
    const SpriteBank& bank = editor_.spriteBank();
    if (plusSpriteData(bank, editor_.palette(), frames).size() > Longest_Plus_Sprite_Data) {
        desktop_.showMessage(&window_, Error_Title,
                             QString("Les sprites matériels ne tiennent pas en mémoire de &8000 à "
                                     "&A67B (%1 octets au plus).")
                                 .arg(Longest_Plus_Sprite_Data),
                             platform::MessageIcon::Critical);
        return;
    }
    const auto name = desktop_.chooseFileToSave(
        &window_, {Title, "Fichier binaire CPC|*.bin", "*.bin", bankFile_(), {}});
    if (!name || !platform::mayExportTo(&window_, desktop_, *name, bankFile_(), Error_Title,
                                        platform::Language::French))
        return;
    // The header names the file it is in, when the CPC can take that name.
    const auto header = cpc::ui::headerNameOf(*name);
    // Never packed: a game's code reads its header and copies its frames as they are.
    const auto written = platform::writeFileWhole(
        *name, plusSpriteFile(bank, editor_.palette(), frames, header.value_or(Plus_Sprite_Name)));
    if (!written) {
        desktop_.showMessage(
            &window_, Error_Title,
            platform::failureText("Les sprites matériels n'ont pas été exportés : le fichier n'a "
                                  "pas pu être écrit.",
                                  *name, written.reason),
            platform::MessageIcon::Critical);
        return;
    }
    desktop_.showMessage(&window_, Done_Title, "Sprites matériels exportés!",
                         platform::MessageIcon::None);
}

} // namespace quill::ui
