#include "cell_painting.h"

#include <QPainter>

namespace cpc::ui {

void paintBorderedCell(QPainter& painter, const QRect& cell, const QColor& fill) {
    painter.fillRect(cell, Qt::black);
    painter.fillRect(cell.adjusted(1, 1, -1, -1), fill);
}

} // namespace cpc::ui
