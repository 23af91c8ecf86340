#include "symbol_widgets.h"

#include "shared/model/grid_line.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace rune::ui {

namespace {

constexpr int Cell_Step = 24, Cell_Size = 25;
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
    resize(Cell_Step * 7 + Cell_Size, Cell_Step * 7 + Cell_Size);
}

QRect SymbolGrid::cellRect(int pixel) {
    return {Cell_Step * (pixel % Glyph_Side), Cell_Step * (pixel / Glyph_Side), Cell_Size,
            Cell_Size};
}

void SymbolGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Glyph& glyph = editor_.current();
    for (int j = 0; j < Glyph_Pixels; ++j) {
        const QRect cell = cellRect(j);
        // Grey lines between ink cells, so that a row of ink does not become one black bar.
        painter.fillRect(cell, glyph[j] ? Ink_Line : Qt::black);
        painter.fillRect(cell.adjusted(1, 1, -1, -1), glyph[j] ? Qt::black : Qt::white);
    }
}

int SymbolGrid::cellAt(QPoint pos) {
    const int column = std::clamp(pos.x() / Cell_Step, 0, Glyph_Side - 1);
    const int row = std::clamp(pos.y() / Cell_Step, 0, Glyph_Side - 1);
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

SymbolList::SymbolList(const SymbolEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("ico");
    resize(Thumbnail_Step_X * 2 + Thumbnail_Size, codeRect(Thumbnails - 1).bottom() + 1);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

QRect SymbolList::thumbnailRect(int k) {
    return {Thumbnail_Step_X * (k % 3), Thumbnail_Step_Y * (k / 3), Thumbnail_Size, Thumbnail_Size};
}

QRect SymbolList::codeRect(int k) {
    return {Thumbnail_Step_X * (k % 3), Code_Top + Thumbnail_Step_Y * (k / 3), Thumbnail_Size,
            Code_Height};
}

void SymbolList::setFirstListed(int code) {
    firstListed_ = code;
    update();
}

void SymbolList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int k = 0; k < Thumbnails; ++k) {
        const int code = firstListed_ + k;
        painter.drawImage(thumbnailRect(k), glyphImage(editor_.symbols().glyph(code)));
        const bool current = code == editor_.currentSymbol();
        painter.fillRect(codeRect(k), current ? Current_Background : Listed_Background);
        painter.setPen(current ? Qt::white : Qt::black);
        painter.drawText(codeRect(k), Qt::AlignCenter, QString::number(code));
    }
}

int SymbolList::thumbnailAt(QPoint pos) const {
    for (int k = 0; k < Thumbnails; ++k)
        if (thumbnailRect(k).contains(pos) || codeRect(k).contains(pos)) return k;
    return -1;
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
        const int k = thumbnailAt(help->pos());
        if (k >= 0)
            QToolTip::showText(help->globalPos(), description(firstListed_ + k), this,
                               thumbnailRect(k) | codeRect(k));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SymbolList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const int k = thumbnailAt(event->position().toPoint()); k >= 0) emit symbolClicked(k);
}

} // namespace rune::ui
