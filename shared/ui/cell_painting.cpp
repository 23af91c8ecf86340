#include "cell_painting.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace cpc::ui {

namespace {

const QColor Light_Line(128, 128, 128);

QColor borderOf(const QColor& fill) {
    return isDark(fill) ? Light_Line : QColor(Qt::black);
}

// One solid rectangle of `pixels` (an RGB32 picture's first line, `stride` pixels a line).
void fillPixels(QRgb* pixels, qsizetype stride, const QRect& area, QRgb color) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = pixels + y * stride;
        std::fill(line + area.left(), line + area.right() + 1, color);
    }
}

} // namespace

bool isDark(const QColor& color) {
    return 299 * color.red() + 587 * color.green() + 114 * color.blue() < 110'000;
}

void paintBorderedCell(QPainter& painter, const QRect& cell, const QColor& fill) {
    painter.fillRect(cell, borderOf(fill));
    painter.fillRect(cell.adjusted(1, 1, -1, -1), fill);
}

void paintBorderedCell(QImage& image, const QRect& cell, const QColor& fill) {
    const QRect area = cell & image.rect();
    if (area.isEmpty()) return;
    // bits() once: each scanLine() of a picture that may be shared checks whether to copy it.
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // The one-pixel ring, then the inside: each pixel set once.
    const QRgb border = borderOf(fill).rgb();
    for (const QRect& side : {QRect(cell.left(), cell.top(), cell.width(), 1),
                              QRect(cell.left(), cell.bottom(), cell.width(), 1),
                              QRect(cell.left(), cell.top() + 1, 1, cell.height() - 2),
                              QRect(cell.right(), cell.top() + 1, 1, cell.height() - 2)})
        fillPixels(pixels, stride, side & area, border);
    fillPixels(pixels, stride, cell.adjusted(1, 1, -1, -1) & area, fill.rgb());
}

void paintNumberedCell(QPainter& painter, const QRect& cell, const QColor& fill,
                       const QString& number) {
    paintBorderedCell(painter, cell, fill);
    painter.setPen(isDark(fill) ? Qt::white : Qt::black);
    painter.drawText(cell, Qt::AlignCenter, number);
}

} // namespace cpc::ui
