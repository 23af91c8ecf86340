#include "symbol_widgets.h"

#include "shared/model/grid_line.h"
#include "shared/ui/growing_grid.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace rune::ui {

namespace {

constexpr int Thumbnail_Size = 65, Thumbnail_Step_X = 72, Thumbnail_Step_Y = 88;
constexpr int Code_Top = 67, Code_Height = 17;

const QColor Listed_Background(204, 204, 204);
const QColor Current_Background(0, 0, 224);
const QColor Ink_Line(128, 128, 128);

QImage glyphImage(const Glyph& glyph) {
    QImage image(Glyph_Side, Glyph_Side, QImage::Format_RGB32);
    for (int j = 0; j < Glyph_Pixels; ++j)
        image.setPixel(j % Glyph_Side, j / Glyph_Side,
                       glyph[j] ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

} // namespace

SymbolGrid::SymbolGrid(const SymbolEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("zn");
    fitTo({Cell_Step * Glyph_Side + 1, Cell_Step * Glyph_Side + 1});
}

QRect SymbolGrid::cellRect(int pixel, int step) {
    return {step * (pixel % Glyph_Side), step * (pixel / Glyph_Side), step + 1, step + 1};
}

int SymbolGrid::fittingSide(QSize space) {
    return cpc::ui::fittingUnit(space, {Glyph_Side, Glyph_Side}) * Glyph_Side + 1;
}

int SymbolGrid::cellStep(int zoom) const {
    return std::max(Cell_Step, cpc::ui::zoomedUnit(
                                   cpc::ui::fittingUnit(space_, {Glyph_Side, Glyph_Side}), zoom));
}

int SymbolGrid::cellStep() const {
    return cellStep(zoom_);
}

// The grid is as large as its cells: the area it is in scrolls when they are larger.
void SymbolGrid::fitTo(QSize space) {
    space_ = space;
    const int side = cellStep() * Glyph_Side + 1;
    resize(side, side);
}

void SymbolGrid::zoomBy(int steps) {
    if (steps < 0 && cellStep() == Cell_Step) return;
    zoom_ = std::min(zoom_ + steps, cpc::ui::Max_Zoom_Level);
    fitTo(space_);
}

void SymbolGrid::zoomToFit() {
    zoom_ = 0;
    fitTo(space_);
}

void SymbolGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Glyph& glyph = editor_.current();
    const int step = cellStep();
    for (int j = 0; j < Glyph_Pixels; ++j) {
        const QRect cell = cellRect(j, step);
        // Grey lines between ink cells, so that a row of ink does not become one black bar.
        painter.fillRect(cell, glyph[j] ? Ink_Line : Qt::black);
        painter.fillRect(cell.adjusted(1, 1, -1, -1), glyph[j] ? Qt::black : Qt::white);
    }
}

int SymbolGrid::cellAt(QPoint pos) const {
    const int step = cellStep();
    const int column = std::clamp(pos.x() / step, 0, Glyph_Side - 1);
    const int row = std::clamp(pos.y() / step, 0, Glyph_Side - 1);
    return row * Glyph_Side + column;
}

void SymbolGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !rect().contains(pos) || strokeCell_ >= 0) return;
    strokeCell_ = cellAt(pos);
    emit strokeStarted(strokeCell_);
}

void SymbolGrid::mouseMoveEvent(QMouseEvent* event) {
    if (strokeCell_ < 0) return;
    const int cell = cellAt(event->position().toPoint());
    if (cell == strokeCell_) return;
    const std::vector<int> line = cpc::lineCells(strokeCell_, cell, {Glyph_Side, Glyph_Side});
    strokeCell_ = cell;
    emit strokeCrossed(QList<int>(line.begin() + 1, line.end()));
}

void SymbolGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || strokeCell_ < 0) return;
    strokeCell_ = -1;
    emit strokeEnded();
}

// No more thumbnails than there are codes, so every one listed exists.
constexpr cpc::ui::ThumbnailLayout Symbol_List_Layout{.margin = 0,
                                                      .size = Thumbnail_Size,
                                                      .stepX = Thumbnail_Step_X,
                                                      .stepY = Thumbnail_Step_Y,
                                                      .labelTop = Code_Top,
                                                      .labelHeight = Code_Height,
                                                      .columns = SymbolList::Columns,
                                                      .rows = SymbolList::Thumbnails /
                                                              SymbolList::Columns,
                                                      .items = Code_Count};

SymbolList::SymbolList(const SymbolEditor& editor, QWidget* parent)
    : ThumbnailList(Symbol_List_Layout, First_Code, parent), editor_(editor) {
    setObjectName("ico");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

QRect SymbolList::thumbnailRect(int k, int columns) {
    return Symbol_List_Layout.thumbnailRect(k, columns);
}

QRect SymbolList::codeRect(int k, int columns) {
    return Symbol_List_Layout.labelRect(k, columns);
}

void SymbolList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int k = 0; k < count(); ++k) {
        const int code = firstListed() + k;
        painter.drawImage(thumbnailRect(k, columns()), glyphImage(editor_.symbols().glyph(code)));
        const bool current = code == editor_.currentSymbol();
        painter.fillRect(codeRect(k, columns()), current ? Current_Background : Listed_Background);
        painter.setPen(current ? Qt::white : Qt::black);
        painter.drawText(codeRect(k, columns()), Qt::AlignCenter, QString::number(code));
    }
}

QString SymbolList::description(int code) {
    QString text = QString("%1 (&%2)").arg(code).arg(code, 2, 16, QChar('0')).toUpper();
    // Codes 33 to 126 are ASCII on the CPC; above, its own graphics have no common character.
    if (code <= 126) text += QString(" : %1").arg(QChar(code));
    return text;
}

bool SymbolList::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int k = thumbnailAt(help->pos(), true);
        if (k >= 0)
            QToolTip::showText(help->globalPos(), description(firstListed() + k), this,
                               thumbnailRect(k, columns()) | codeRect(k, columns()));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SymbolList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const int k = thumbnailAt(event->position().toPoint(), true); k >= 0) emit symbolClicked(k);
}

} // namespace rune::ui
