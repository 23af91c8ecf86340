#include "picture_import_dialog.h"

#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/animation_names.h"
#include "quillsmithery/model/figure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace quill::ui {

namespace {

constexpr QSize Picture_Area(480, 360);
constexpr QSize Preview_Area(480, 400);
const QColor Backdrop(96, 96, 96);

// The scale that shows the whole picture in the area: whole times larger, or smaller.
double pictureScale(QSize picture) {
    if (picture.isEmpty()) return 1;
    const double scale = std::min(double(Picture_Area.width()) / picture.width(),
                                  double(Picture_Area.height()) / picture.height());
    return scale >= 1 ? std::floor(scale) : scale;
}

enum Transparency { AlphaOnly, TopLeftPixel, NamedColor, NoTransparency };

QSpinBox* spinBox(const char* name, int least, int most, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

// Two boxes side by side, for a row of the form.
QWidget* pair(QWidget* a, QWidget* b, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(a);
    layout->addWidget(new QLabel("×", row));
    layout->addWidget(b);
    return row;
}

} // namespace

PictureGridView::PictureGridView(QWidget* parent) : QWidget(parent) {
    setObjectName("pictureGrid");
}

void PictureGridView::setPicture(const QImage& picture) {
    picture_ = picture;
    setMinimumSize(sizeHint());
    update();
}

void PictureGridView::setFrames(const GridCut& cut) {
    cut_ = cut;
    update();
}

QSize PictureGridView::sizeHint() const {
    const double scale = pictureScale(picture_.size());
    return {int(std::ceil(picture_.width() * scale)), int(std::ceil(picture_.height() * scale))};
}

void PictureGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Backdrop);
    const double scale = pictureScale(picture_.size());
    painter.scale(scale, scale);
    painter.drawImage(0, 0, picture_);
    QPen outline(QColor(255, 255, 0));
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // Every frame, up to 4096 outlines: a grid of single pixels over a large picture would
    // otherwise draw millions at every change.
    const long long shown = std::min<long long>(cut_.frames(), 4096);
    for (int k = 0; k < shown; ++k) {
        const PictureRect r = cut_.frame(k);
        painter.drawRect(QRectF(r.x, r.y, r.width, r.height));
    }
}

FramesPreview::FramesPreview(QWidget* parent) : QWidget(parent) {
    setObjectName("picturePreview");
    setMinimumSize(Preview_Area.width(), 64);
}

void FramesPreview::setFrames(const PictureImport* frames) {
    picture_ = QImage();
    if (frames && !frames->sprites.empty()) {
        const Figure figure(0, frames->figure);
        const int count = int(frames->sprites.size()) / frames->figure.sprites();
        // The largest zoom at which every frame fits, a Mode 0 pixel 2 x 1 times it.
        QSize cell;
        int columns = 1, rows = 1;
        for (zoom_ = Largest_Preview_Zoom; zoom_ >= 1; --zoom_) {
            cell = {figure.width() * 2 * zoom_ + Frame_Gap, figure.height() * zoom_ + Frame_Gap};
            columns = std::clamp(Preview_Area.width() / cell.width(), 1, count);
            rows = (count + columns - 1) / columns;
            if (zoom_ == 1 || rows * cell.height() <= Preview_Area.height()) break;
        }
        picture_ = QImage(columns * cell.width(), rows * cell.height(), QImage::Format_RGB32);
        picture_.fill(Backdrop);
        QRgb inks[Pen::Count];
        for (int pen = 0; pen < Pen::Count; ++pen) {
            const auto c = cpc::displayColorOf(frames->palette[pen]);
            inks[pen] = qRgb(c.red, c.green, c.blue);
        }
        for (int k = 0; k < count; ++k) {
            const int left = k % columns * cell.width(), top = k / columns * cell.height();
            for (int at = 0; at < figure.cells(); ++at) {
                const BankPixel place = figure.place(at);
                const QRgb color =
                    inks[frames->sprites[k * frames->figure.sprites() + place.slot][place.pixel]
                             .number()];
                const int x = left + at % figure.width() * 2 * zoom_;
                const int y = top + at / figure.width() * zoom_;
                for (int dy = 0; dy < zoom_; ++dy) {
                    auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y + dy));
                    std::fill_n(line + x, 2 * zoom_, color);
                }
            }
        }
    }
    setMinimumHeight(std::clamp(picture_.height(), 64, Preview_Area.height()));
    update();
}

QSize FramesPreview::sizeHint() const {
    return {Preview_Area.width(), std::clamp(picture_.height(), 64, Preview_Area.height())};
}

void FramesPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Backdrop);
    painter.drawImage(0, 0, picture_);
}

PictureImportDialog::PictureImportDialog(QImage picture, const Palette& inks, int first,
                                         const std::vector<Animation>& animations, QWidget* parent)
    : QDialog(parent), picture_(importedPicture(std::move(picture))), inks_(inks),
      animations_(animations) {
    setObjectName("pictureImportDialog");
    setWindowTitle("Importer une image");
    const int width = picture_.pixels.width, height = picture_.pixels.height;
    frameWidth_ = spinBox("frameWidth", 0, width, 0, this);
    frameHeight_ = spinBox("frameHeight", 0, height, 0, this);
    for (QSpinBox* whole : {frameWidth_, frameHeight_})
        whole->setSpecialValueText("tout");
    offsetX_ = spinBox("offsetX", 0, width, 0, this);
    offsetY_ = spinBox("offsetY", 0, height, 0, this);
    spacingX_ = spinBox("spacingX", 0, width, 0, this);
    spacingY_ = spinBox("spacingY", 0, height, 0, this);
    figureAcross_ = spinBox("figureAcross", 0, BlockShape::Max_Side, 0, this);
    figureDown_ = spinBox("figureDown", 0, BlockShape::Max_Side, 0, this);
    for (QSpinBox* automatic : {figureAcross_, figureDown_})
        automatic->setSpecialValueText("auto");
    first_ = spinBox("firstSprite", 1, Last_Editable_Sprite, first, this);
    reading_ = new QComboBox(this);
    reading_->setObjectName("pixelReading");
    reading_->addItem("Un pour un (l'image est déjà à l'aspect du mode 0)",
                      int(PixelReading::OneToOne));
    reading_->addItem("Pixels deux fois plus larges (l'image a des pixels carrés)",
                      int(PixelReading::Wide));
    reading_->addItem("Mis à la taille de la figure", int(PixelReading::Fitted));
    method_ = new QComboBox(this);
    method_->setObjectName("colourMethod");
    for (const auto& [method, text] :
         {std::pair{cpc::ConversionMethod::Nearest, "Les plus proches (dessins)"},
          std::pair{cpc::ConversionMethod::Thresholds, "Seuils"},
          std::pair{cpc::ConversionMethod::FloydSteinberg, "Tramage Floyd-Steinberg (peintures)"},
          std::pair{cpc::ConversionMethod::Atkinson, "Tramage Atkinson"},
          std::pair{cpc::ConversionMethod::Bayer, "Tramage Bayer"}})
        method_->addItem(text, int(method));
    chooseInks_ = new QCheckBox("Choisir les encres 1 à 15 pour l'image (l'encre 0 reste)", this);
    chooseInks_->setObjectName("chooseInks");
    transparency_ = new QComboBox(this);
    transparency_->setObjectName("transparency");
    transparency_->addItem("Les pixels transparents", AlphaOnly);
    transparency_->addItem("Les pixels transparents et la couleur du pixel en haut à gauche",
                           TopLeftPixel);
    transparency_->addItem("Les pixels transparents et cette couleur :", NamedColor);
    transparency_->addItem("Aucun", NoTransparency);
    transparentColor_ = new QLineEdit("#FF00FF", this);
    transparentColor_->setObjectName("transparentColor");
    transparentColor_->setEnabled(false);
    animationName_ = new QLineEdit(this);
    animationName_->setObjectName("animationName");
    animationName_->setPlaceholderText("aucune animation");
    duration_ = spinBox("frameDuration", 1, Longest_Frame_Duration, Default_Frame_Duration, this);
    duration_->setSuffix(" / 50 s");
    message_ = new QLabel(this);
    message_->setObjectName("pictureMessage");
    message_->setWordWrap(true);
    grid_ = new PictureGridView(this);
    grid_->setPicture(picture_.image());
    preview_ = new FramesPreview(this);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow("Taille d'une image (pixels) :", pair(frameWidth_, frameHeight_, this));
    form->addRow("Début de la première image :", pair(offsetX_, offsetY_, this));
    form->addRow("Espace entre deux images :", pair(spacingX_, spacingY_, this));
    form->addRow("Figure (sprites) :", pair(figureAcross_, figureDown_, this));
    form->addRow("Premier sprite :", first_);
    form->addRow("Pixels :", reading_);
    form->addRow("Couleurs :", method_);
    form->addRow(chooseInks_);
    form->addRow("Stylo 0 :", transparency_);
    form->addRow("", transparentColor_);
    form->addRow("Animation :", animationName_);
    form->addRow("Durée d'une image :", duration_);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Image et grille :", this));
    left->addWidget(grid_, 1);
    left->addWidget(new QLabel("Images dans la banque, comme le CPC les montre :", this));
    left->addWidget(preview_, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(message_);
    right->addStretch();
    right->addWidget(buttons_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    for (QSpinBox* box : findChildren<QSpinBox*>())
        connect(box, &QSpinBox::valueChanged, this, &PictureImportDialog::updateFrames);
    for (QComboBox* box : {reading_, method_, transparency_})
        connect(box, &QComboBox::currentIndexChanged, this, &PictureImportDialog::updateFrames);
    connect(chooseInks_, &QCheckBox::toggled, this, &PictureImportDialog::updateFrames);
    for (QLineEdit* line : {transparentColor_, animationName_})
        connect(line, &QLineEdit::textChanged, this, &PictureImportDialog::updateFrames);
    updateFrames();
}

PictureImportChoices PictureImportDialog::choices() const {
    PictureImportChoices choices;
    choices.grid = {frameWidth_->value(), frameHeight_->value(), offsetX_->value(),
                    offsetY_->value(),    spacingX_->value(),    spacingY_->value()};
    choices.reading = PixelReading(reading_->currentData().toInt());
    // One side given alone keeps the other to what holds a frame.
    if (figureAcross_->value() > 0 || figureDown_->value() > 0) {
        const GridCut cut = cutGrid(picture_.pixels.width, picture_.pixels.height, choices.grid);
        const BlockShape holding = importedFigure(cut, choices);
        choices.figure =
            BlockShape{figureAcross_->value() ? figureAcross_->value() : holding.across,
                       figureDown_->value() ? figureDown_->value() : holding.down};
    }
    choices.first = first_->value();
    choices.colours.method = cpc::ConversionMethod(method_->currentData().toInt());
    choices.colours.chooseInks = chooseInks_->isChecked();
    const auto transparency = Transparency(transparency_->currentData().toInt());
    choices.colours.alphaTransparent = transparency != NoTransparency;
    // A clear corner says nothing of the background's colour: its RGB is often black.
    if (transparency == TopLeftPixel && !picture_.pixels.pixels.empty() &&
        isOpaquePixel(picture_.pixels.pixels.front()))
        choices.colours.transparentColor = picture_.pixels.pixels.front() & 0xFFFFFF;
    if (transparency == NamedColor) choices.colours.transparentColor = namedColour();
    return choices;
}

std::optional<Animation> PictureImportDialog::animation() const {
    const std::string name = animationName_->text().trimmed().toStdString();
    if (!frames_ || name.empty()) return std::nullopt;
    const int count = int(frames_->sprites.size()) / frames_->figure.sprites();
    return Animation{name,
                     frames_->first,
                     frames_->figure,
                     Playback::Loop,
                     std::vector<int>(std::size_t(count), duration_->value()),
                     0};
}

std::optional<std::uint32_t> PictureImportDialog::namedColour() const {
    const QString named = transparentColor_->text().trimmed();
    if (!QRegularExpression("^#[0-9A-Fa-f]{6}$").match(named).hasMatch()) return std::nullopt;
    return named.mid(1).toUInt(nullptr, 16);
}

QString PictureImportDialog::animationRefusal(int frames) const {
    const QString name = animationName_->text().trimmed();
    if (name.isEmpty()) return {};
    if (frames < 2) return "Une animation demande plusieurs images.";
    const auto fault = animationNameFault(animations_, name.toStdString(), -1);
    if (!fault) return {};
    if (fault->kind == AnimationNameFault::Kind::NotIdentifier)
        return QString("« %1 » n'est pas un nom d'animation : une lettre, puis des lettres, des "
                       "chiffres ou _, %2 au plus.")
            .arg(name)
            .arg(Longest_Animation_Name);
    return QString("La banque a déjà une animation « %1 ».")
        .arg(QString::fromStdString(animations_[fault->holder].name));
}

void PictureImportDialog::updateFrames() {
    transparentColor_->setEnabled(transparency_->currentData().toInt() == NamedColor);
    const PictureImportChoices chosen = choices();
    const GridCut cut = cutGrid(picture_.pixels.width, picture_.pixels.height, chosen.grid);
    const BlockShape figure = importedFigure(cut, chosen);
    const auto refusal = placementRefusal(cut.frames(), figure, chosen.first);
    grid_->setFrames(cut);
    frames_.reset();
    std::optional<PictureImport> shown;
    // Frames the bank cannot hold all of still show, as many as it could.
    if (!refusal || refusal->kind == PictureRefusal::Kind::TooManySprites)
        shown = pictureFrames(picture_, cut, figure, chosen, inks_, Bank_Slots / figure.sprites());
    preview_->setFrames(shown ? &*shown : nullptr);
    const int count = int(std::min<long long>(cut.frames(), Bank_Slots));
    const QString animationWrong = refusal ? QString() : animationRefusal(count);
    const bool colourWrong = transparency_->currentData().toInt() == NamedColor && !namedColour();
    if (refusal) {
        message_->setText(pictureRefusalText(*refusal));
    } else if (colourWrong) {
        message_->setText(QString("« %1 » n'est pas une couleur #RRVVBB.")
                              .arg(transparentColor_->text().trimmed()));
    } else if (!animationWrong.isEmpty()) {
        message_->setText(animationWrong);
    } else {
        const int last = chosen.first + count * figure.sprites() - 1;
        message_->setText(QString("%1 image%2 de %3 × %4 sprite%5 : sprites %6 à %7.")
                              .arg(count)
                              .arg(count > 1 ? "s" : "")
                              .arg(figure.across)
                              .arg(figure.down)
                              .arg(figure.sprites() > 1 ? "s" : "")
                              .arg(chosen.first)
                              .arg(last));
        frames_ = std::move(shown);
    }
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(frames_.has_value());
}

} // namespace quill::ui
