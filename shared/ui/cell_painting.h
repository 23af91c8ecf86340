#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QImage;
class QPainter;

namespace cpc::ui {

// Whether a colour reads as dark, so that lines and numbers on it are drawn light.
bool isDark(const QColor& color);

// A filled cell with a one-pixel border inside `cell`, as the grids and pen cells show. The
// border is black on light cells and grey on dark ones, so that a grid of black cells (pen 0
// black, the usual CPC background) still shows its lines.
void paintBorderedCell(QPainter& painter, const QRect& cell, const QColor& fill);
// The same straight into an RGB32 picture's pixels, for the thousands of cells of a large grid,
// where QPainter's fills cost far more than the pixels they set; what lies outside is left.
void paintBorderedCell(QImage& image, const QRect& cell, const QColor& fill);

// The same with a number (a pen, a colour) centred on it, in black or white to stand out.
void paintNumberedCell(QPainter& painter, const QRect& cell, const QColor& fill,
                       const QString& number);

} // namespace cpc::ui
