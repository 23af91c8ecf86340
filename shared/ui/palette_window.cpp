#include "palette_window.h"

#include "cell_painting.h"
#include "colors.h"
#include "geometry.h"
#include "labels.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "shared/model/palette_basic.h"
#include "shared/model/palette_file.h"

#include <QHelpEvent>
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
const platform::FileDialogRequest Save_Colors_Dialog{
    "Save Huefold", "Huefold Files|*.col", "*.col", {}, "col"};
const platform::FileDialogRequest Load_Colors_Dialog{
    "Load Huefold", "Huefold Files|*.col", "*.col", {}, "col"};

QString rgbHint(int color) {
    const DisplayColor c = Hardware_Colors[color];
    return QString::asprintf("RGB : %02X %02X %02X", c.red, c.green, c.blue);
}

} // namespace

ColorGrid::ColorGrid(QWidget* parent) : QWidget(parent) {
    setObjectName("pal");
    move(twipsPoint(Color_Grid_Left, Color_Grid_Top));
    const QPoint lastCorner = cellRect(HardwareColor::Count - 1).bottomRight();
    resize(lastCorner.x() + 1, lastCorner.y() + 1);
}

QRect ColorGrid::cellRect(int color) {
    return twipsRect(Color_Column_Lefts[color % 9] - Color_Grid_Left, Color_Row_Step * (color / 9),
                     495, 255);
}

int ColorGrid::colorAt(QPoint pos) const {
    for (int color = 0; color < HardwareColor::Count; ++color)
        if (cellRect(color).contains(pos)) return color;
    return -1;
}

void ColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int color = 0; color < HardwareColor::Count; ++color)
        paintBorderedCell(painter, cellRect(color), toQColor(HardwareColor(color)));
}

void ColorGrid::mousePressEvent(QMouseEvent* event) {
    const int color = colorAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && color >= 0) emit colorClicked(color);
}

bool ColorGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int color = colorAt(help->pos());
        if (color >= 0)
            QToolTip::showText(help->globalPos(), rgbHint(color), this, cellRect(color));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

PenRow::PenRow(const Palette& pens, QWidget* parent) : QWidget(parent), pens_(pens) {
    setObjectName("col");
    move(twipsPoint(Pen_Row_Left, Pen_Row_Top));
    resize(twips(Pen_Step * (Pen::Count - 1) + Marker_Size), twips(Marker_Size));
}

QRect PenRow::cellRect(int pen) {
    return twipsRect(Pen_Step * pen, 0, Pen_Size, Pen_Size);
}

void PenRow::setSelected(Pen pen) {
    selected_ = pen;
    update();
}

void PenRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int pen = 0; pen < Pen::Count; ++pen)
        paintBorderedCell(painter, cellRect(pen), toQColor(pens_[pen]));
    // The marker `cell`: a red frame, two pixels wide, over the selected pen.
    const QRect marker(cellRect(selected_.number()).topLeft(),
                       QSize(twips(Marker_Size), twips(Marker_Size)));
    painter.setPen(
        QPen(QColor(255, 0, 0), Marker_Border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(marker).adjusted(1, 1, -1, -1));
}

void PenRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    for (int pen = 0; pen < Pen::Count; ++pen) {
        if (cellRect(pen).contains(event->position().toPoint())) {
            emit penClicked(pen);
            return;
        }
    }
}

PaletteWindow::PaletteWindow(const PaletteWindowVariant& variant, const Palette& pens,
                             platform::Desktop& desktop, QWidget* parent)
    : FixedDialog(parent, twipsRect(0, 0, 6015, 2325).size()), basicTexts_(variant.basic),
      desktop_(desktop), pens_(pens) {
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

    auto* grid = new ColorGrid(this);
    connect(grid, &ColorGrid::colorClicked, this, &PaletteWindow::giveColorToSelectedPen);
    penRow_ = new PenRow(pens_, this);
    connect(penRow_, &PenRow::penClicked, this, &PaletteWindow::selectPen);

    id_ = new QLabel("0", this);
    id_->setObjectName("id");
    id_->setGeometry(twipsRect(5640, 120, 255, 255));
    id_->setAlignment(Qt::AlignCenter);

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
    pens_[selectedPen().number()] = HardwareColor(color);
    penChanged();
}

void PaletteWindow::resetPens() {
    pens_ = Default_Inks;
    penChanged();
}

void PaletteWindow::penChanged() {
    penRow_->update();
    emit paletteChanged(pens_);
}

void PaletteWindow::writePaletteListing() {
    const auto name = desktop_.chooseFileToSave(
        this, {basicTexts_.dialogTitle, basicTexts_.filter, basicTexts_.pattern, {}, {}});
    if (!name) return;
    const auto result = platform::writeFileWhole(*name, paletteBasicListing(pens_));
    if (!result) {
        desktop_.showMessage(this, {},
                             platform::failureText(basicTexts_.failedMessage, *name, result.reason),
                             platform::MessageIcon::Critical);
        return;
    }
    desktop_.showMessage(this, {}, basicTexts_.doneMessage, platform::MessageIcon::None);
}

void PaletteWindow::savePalette() {
    const auto name = desktop_.chooseFileToSave(this, Save_Colors_Dialog);
    if (!name) return;
    const auto result = platform::writeFileWhole(*name, savePaletteFile(pens_));
    if (!result)
        desktop_.showMessage(
            this, {},
            platform::failureText("The palette was not saved: the file could not be written.",
                                  *name, result.reason),
            platform::MessageIcon::Critical);
}

void PaletteWindow::loadPalette() {
    const auto name = desktop_.chooseFileToOpen(this, Load_Colors_Dialog);
    if (!name) return;
    const auto bytes = platform::readFileStart(*name, Pen::Count);
    if (!bytes) {
        desktop_.showMessage(this, {}, "The palette file could not be read.",
                             platform::MessageIcon::Critical);
        return;
    }
    pens_ = loadPaletteFilePartly(*bytes, pens_);
    penChanged();
}

} // namespace cpc::ui
