#include "converter_widgets.h"

#include "shared/ui/cell_painting.h"
#include "shared/ui/colors.h"

#include <QPainter>
#include <algorithm>

namespace prism::ui {

PicturePane::PicturePane(QColor background, bool bordered, QWidget* parent)
    : QWidget(parent), background_(background), bordered_(bordered) {}

void PicturePane::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PicturePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect inside = rect();
    if (bordered_) {
        painter.fillRect(inside, Qt::black);
        inside.adjust(1, 1, -1, -1);
    }
    painter.fillRect(inside, background_);
    // A Mode 2 picture is shown at half its width: each shown pixel mixes the two it covers.
    if (picture_.width() > inside.width()) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull()) painter.drawImage(inside, picture_);
}

QSize previewScreenSize(ScreenLayout layout) {
    return {screenWidth(ScreenMode(1), layout), screenHeight(layout)};
}

int previewScale(QSize spare, ScreenMode mode, ScreenLayout layout) {
    const QSize screen = previewScreenSize(layout);
    const int scale =
        1 + std::max(0, std::min(spare.width() / screen.width(), spare.height() / screen.height()));
    const int step = std::max(1, mode.pixelsPerByte() / ScreenMode(1).pixelsPerByte());
    return scale == 1 ? 1 : scale - scale % step;
}

PenStrip::PenStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("clr");
    setFixedSize(swatchRect(cpc::Pen::Count - 1).right() + 1, 18);
}

QRect PenStrip::swatchRect(int pen) {
    return {32 * pen, 0, 33, 17};
}

void PenStrip::setColors(const std::array<cpc::DisplayColor, cpc::Pen::Count>& colors) {
    colors_ = colors;
    update();
}

void PenStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        cpc::ui::paintNumberedCell(painter, swatchRect(pen), cpc::ui::toQColor(colors_[pen]),
                                   QString::number(pen));
}

} // namespace prism::ui
