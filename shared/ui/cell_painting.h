#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace cpc::ui {

// A filled cell with a one-pixel black border inside `cell`, as the grids and pen cells show.
void paintBorderedCell(QPainter& painter, const QRect& cell, const QColor& fill);

} // namespace cpc::ui
