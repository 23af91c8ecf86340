#include "palette_window.h"

#include "cell_painting.h"
#include "colors.h"
#include "disc_files.h"
#include "geometry.h"
#include "labels.h"
#include "platform/desktop.h"
#include "platform/export_target.h"
#include "platform/file_io.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/palette_basic.h"
#include "shared/model/palette_file.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace cpc::ui {

namespace {

// Left edges of the nine colour columns: 480 apart inside a group of three, 600 between groups.
constexpr int Color_Column_Lefts[9] = {720, 1200, 1680, 2280, 2760, 3240, 3840, 4320, 4800};
constexpr int Color_Grid_Left = 720, Color_Grid_Top = 240, Color_Row_Step = 240;
constexpr int Pen_Row_Left = 120, Pen_Row_Top = 1320, Pen_Step = 360, Pen_Size = 375;
constexpr int Marker_Size = 390, Marker_Border = 2;

// The palette tool's own files; only its window has the buttons for them.
platform::FileDialogRequest colorsDialog(const QString& title, const QString& document) {
    return {title, "Huefold Files|*.col", "*.col", document, "col"};
}

QString rgbText(int color) {
    const DisplayColor c = Hardware_Colors[color];
    return QString::asprintf("RGB : %02X %02X %02X", c.red, c.green, c.blue);
}

} // namespace

CellPicker::CellPicker(int cells, int columns, QWidget* parent)
    : QWidget(parent), cells_(cells), columns_(columns) {
    setFocusPolicy(Qt::StrongFocus);
}

int CellPicker::cellAt(QPoint pos) const {
    for (int cell = 0; cell < cells_; ++cell)
        if (rectOf(cell).contains(pos)) return cell;
    return -1;
}

void CellPicker::focusCell(int cell) {
    focused_ = std::clamp(cell, 0, cells_ - 1);
    refreshDescription();
    update();
}

void CellPicker::refreshDescription() {
    setAccessibleName(describe(focused_));
}

void CellPicker::paintFocus(QPainter& painter) const {
    if (!hasFocus()) return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rectOf(focused_).adjusted(2, 2, -3, -3));
}

void CellPicker::mousePressEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || cell < 0) return;
    focusCell(cell);
    emit cellChosen(cell);
}

void CellPicker::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        focusCell(focused_ - 1);
        break;
    case Qt::Key_Right:
        focusCell(focused_ + 1);
        break;
    case Qt::Key_Up:
        if (focused_ >= columns_) focusCell(focused_ - columns_);
        break;
    case Qt::Key_Down:
        if (focused_ + columns_ < cells_) focusCell(focused_ + columns_);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit cellChosen(focused_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool CellPicker::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int cell = cellAt(help->pos());
        if (cell >= 0)
            QToolTip::showText(help->globalPos(), describe(cell), this, rectOf(cell));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

ColorGrid::ColorGrid(const CellWords& words, QWidget* parent)
    : CellPicker(FirmwareColor::Count, 9, parent), words_(words) {
    setObjectName("pal");
    move(twipsPoint(Color_Grid_Left, Color_Grid_Top));
    const QPoint lastCorner = cellRect(FirmwareColor::Count - 1).bottomRight();
    resize(lastCorner.x() + 1, lastCorner.y() + 1);
    refreshDescription();
}

QRect ColorGrid::cellRect(int color) {
    return twipsRect(Color_Column_Lefts[color % 9] - Color_Grid_Left, Color_Row_Step * (color / 9),
                     495, 255);
}

QString ColorGrid::describe(int color) const {
    const auto name = (*words_.colorNames)[color];
    return words_.colorFormat.arg(color).arg(QString::fromUtf8(name.data(), name.size())) +
           " \u2014 " + rgbText(color);
}

void ColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int color = 0; color < FirmwareColor::Count; ++color)
        paintNumberedCell(painter, cellRect(color), toQColor(FirmwareColor(color)),
                          QString::number(color));
    paintFocus(painter);
}

PenRow::PenRow(const Palette& pens, const CellWords& words, QWidget* parent)
    : CellPicker(Pen::Count, Pen::Count, parent), pens_(pens), words_(words) {
    setObjectName("col");
    move(twipsPoint(Pen_Row_Left, Pen_Row_Top));
    resize(twips(Pen_Step * (Pen::Count - 1) + Marker_Size), twips(Marker_Size));
    refreshDescription();
}

QRect PenRow::cellRect(int pen) {
    return twipsRect(Pen_Step * pen, 0, Pen_Size, Pen_Size);
}

QString PenRow::describe(int pen) const {
    return words_.penFormat.arg(pen).arg(pens_[pen].number());
}

void PenRow::setSelected(Pen pen) {
    selected_ = pen;
    update();
}

void PenRow::penColorsChanged() {
    refreshDescription();
    update();
}

void PenRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int pen = 0; pen < Pen::Count; ++pen)
        paintNumberedCell(painter, cellRect(pen), toQColor(pens_[pen]), QString::number(pen));
    // The marker `cell`: a red frame, two pixels wide, over the selected pen.
    const QRect marker(cellRect(selected_.number()).topLeft(),
                       QSize(twips(Marker_Size), twips(Marker_Size)));
    painter.setPen(
        QPen(QColor(255, 0, 0), Marker_Border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(marker).adjusted(1, 1, -1, -1));
    paintFocus(painter);
}

PaletteWindow::PaletteWindow(const PaletteWindowVariant& variant, const Palette& pens,
                             platform::Desktop& desktop, QWidget* parent)
    : FixedDialog(parent, twipsRect(0, 0, 6015, 2325).size()), variant_(variant), desktop_(desktop),
      pens_(pens) {
    setObjectName("Form1");
    setWindowTitle(variant.caption);

    auto* gridLabel = new QLabel(variant.colorGridLabel, this);
    gridLabel->setObjectName("Label2");
    gridLabel->setGeometry(twipsRect(720, 0, variant.colorGridLabelWidthTwips, 195));
    auto* penLabel = new QLabel(variant.penRowLabel, this);
    penLabel->setObjectName("Label1");
    penLabel->setGeometry(twipsRect(120, 1080, variant.penRowLabelWidthTwips, 195));
    growToText(gridLabel);
    growToText(penLabel);

    // The pens first, then the colours: the order in which they are used, and the keyboard's.
    penRow_ = new PenRow(pens_, variant.words, this);
    connect(penRow_, &CellPicker::cellChosen, this, &PaletteWindow::selectPen);
    auto* grid = new ColorGrid(variant.words, this);
    connect(grid, &CellPicker::cellChosen, this, &PaletteWindow::giveColorToSelectedPen);

    id_ = new QLabel("0", this);
    id_->setObjectName("id");
    id_->setGeometry(twipsRect(5640, 120, 255, 255));
    id_->setAlignment(Qt::AlignCenter);
    auto* idCaption = new QLabel(variant.selectedPenLabel, this);
    idCaption->setObjectName("idCaption");
    idCaption->setGeometry(twipsRect(5400, 390, 615, 195));
    idCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    id_->setAccessibleName(variant.selectedPenLabel);

    using Action = PaletteWindowVariant::Action;
    for (const auto& item : variant.buttons) {
        auto* button = new QPushButton(item.text, this);
        button->setObjectName(item.objectName);
        button->setGeometry(twipsRect(item.leftTwips, 1800, item.widthTwips, 375));
        switch (item.action) {
        case Action::Reset:
            connect(button, &QPushButton::clicked, this, &PaletteWindow::resetPens);
            break;
        case Action::LoadColors:
            connect(button, &QPushButton::clicked, this, &PaletteWindow::loadPalette);
            break;
        case Action::SaveColors:
            connect(button, &QPushButton::clicked, this, &PaletteWindow::savePalette);
            break;
        case Action::Help:
            connect(button, &QPushButton::clicked, this, &PaletteWindow::helpRequested);
            break;
        case Action::GenBasic:
            connect(button, &QPushButton::clicked, this, &PaletteWindow::writePaletteListing);
            break;
        case Action::Ok:
            connect(button, &QPushButton::clicked, this, &QWidget::close);
            break;
        }
    }
}

Pen PaletteWindow::selectedPen() const {
    return penRow_->selected();
}

void PaletteWindow::selectPen(int pen) {
    penRow_->setSelected(Pen(pen));
    id_->setText(QString::number(pen));
}

void PaletteWindow::giveColorToSelectedPen(int color) {
    const Palette before = pens_;
    pens_[selectedPen().number()] = FirmwareColor(color);
    penChanged(before, variant_.steps.color);
}

void PaletteWindow::resetPens() {
    const Palette before = pens_;
    pens_ = Default_Inks;
    penChanged(before, variant_.steps.reset);
}

void PaletteWindow::setPens(const Palette& pens) {
    pens_ = pens;
    penRow_->penColorsChanged();
}

void PaletteWindow::penChanged(const Palette& before, const QString& step) {
    penRow_->penColorsChanged();
    emit paletteEdited(before, pens_, step);
}

void PaletteWindow::writePaletteListing() {
    const auto& texts = variant_.basic;
    const QString filter =
        variant_.basicToDisc ? texts.filter + "|Disc Images|*.dsk" : texts.filter;
    // A disc image is added to, its other files kept, so only a listing is asked about here.
    const auto name = desktop_.chooseFileToSave(
        this, {texts.dialogTitle, filter, texts.pattern, openedFile_, {}, !variant_.basicToDisc});
    if (!name || !platform::mayExportTo(this, desktop_, *name, openedFile_, variant_.errorTitle,
                                        variant_.language))
        return;
    if (variant_.basicToDisc && !isDiscImage(*name) && QFileInfo::exists(*name) &&
        !desktop_.askYesNo(this, texts.dialogTitle,
                           QString("%1 already exists.\nDo you want to replace it?")
                               .arg(QFileInfo(*name).fileName())))
        return;
    if (variant_.basicToDisc && isDiscImage(*name)) {
        if (const auto names = askDiscNames(this, desktop_, openedFile_, {{}, "PALETTE.BAS", {}},
                                            platform::Language::English))
            writeToDisc(this, desktop_, *name, {disc::paletteListingFile(pens_, names->listing)},
                        platform::Language::English);
        return;
    }
    const auto result = platform::writeFileWhole(*name, paletteBasicListing(pens_));
    if (!result) {
        desktop_.showMessage(this, variant_.errorTitle,
                             platform::failureText(texts.failedMessage, *name, result.reason),
                             platform::MessageIcon::Critical);
        return;
    }
    desktop_.showMessage(this, variant_.doneTitle, texts.doneMessage, platform::MessageIcon::None);
}

bool PaletteWindow::savePalette() {
    const auto name = desktop_.chooseFileToSave(this, colorsDialog("Save Huefold", openedFile_));
    if (!name) return false;
    const auto result = platform::writeFileWhole(*name, savePaletteFile(pens_));
    if (!result) {
        desktop_.showMessage(
            this, variant_.errorTitle,
            platform::failureText("The palette was not saved: the file could not be written.",
                                  *name, result.reason),
            platform::MessageIcon::Critical);
        return false;
    }
    openedFile_ = *name;
    emit paletteSaved();
    emit paletteFileUsed(*name);
    return true;
}

namespace {

// What a load that stopped early tells the user; empty when every byte read was a colour.
QString partialLoadText(const PartlyLoadedPalette& loaded) {
    if (!loaded.stoppedAtNonColor) return {};
    const int n = loaded.pensLoaded;
    const QString loadedPens = n == 1 ? QStringLiteral("Pen 0 was loaded")
                                      : QStringLiteral("Pens 0 to %1 were loaded").arg(n - 1);
    const QString keptPens = n == Pen::Count - 1
                                 ? QStringLiteral("pen 15 keeps its colour")
                                 : QStringLiteral("pens %1 to 15 keep their colours").arg(n);
    return QStringLiteral("%1; byte %2 is not a colour (0 to 26), so %3.")
        .arg(loadedPens)
        .arg(n)
        .arg(keptPens);
}

} // namespace

void PaletteWindow::loadPalette() {
    if (const auto name =
            desktop_.chooseFileToOpen(this, colorsDialog("Load Huefold", openedFile_)))
        loadPaletteFile(*name);
}

void PaletteWindow::loadPaletteFile(const QString& name) {
    QString reason;
    const auto bytes = platform::readFileStart(name, Pen::Count, &reason);
    if (!bytes) {
        desktop_.showMessage(
            this, variant_.errorTitle,
            platform::failureText("The palette file could not be read.", name, reason),
            platform::MessageIcon::Critical);
        return;
    }
    const PartlyLoadedPalette loaded = loadPaletteFilePartly(*bytes, pens_);
    if (loaded.pensLoaded == 0) {
        desktop_.showMessage(this, variant_.errorTitle,
                             "This file holds no colour: a palette file starts with the colour "
                             "numbers (0 to 26) of pens 0 to 15. Nothing was loaded.",
                             platform::MessageIcon::Critical);
        return;
    }
    const Palette before = pens_;
    pens_ = loaded.palette;
    openedFile_ = name;
    penChanged(before, variant_.steps.load);
    emit paletteFileUsed(name);
    if (const QString text = partialLoadText(loaded); !text.isEmpty())
        desktop_.showMessage(this, variant_.doneTitle, text, platform::MessageIcon::None);
}

} // namespace cpc::ui
