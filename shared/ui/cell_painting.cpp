#include "cell_painting.h"

#include <QPainter>

namespace cpc::ui {

namespace {

const QColor Light_Line(128, 128, 128);

} // namespace

bool isDark(const QColor& color) {
    return 299 * color.red() + 587 * color.green() + 114 * color.blue() < 110'000;
}

void paintBorderedCell(QPainter& painter, const QRect& cell, const QColor& fill) {
    painter.fillRect(cell, isDark(fill) ? Light_Line : Qt::black);
    painter.fillRect(cell.adjusted(1, 1, -1, -1), fill);
}

void paintNumberedCell(QPainter& painter, const QRect& cell, const QColor& fill,
                       const QString& number) {
    paintBorderedCell(painter, cell, fill);
    painter.setPen(isDark(fill) ? Qt::white : Qt::black);
    painter.drawText(cell, Qt::AlignCenter, number);
}

} // namespace cpc::ui
