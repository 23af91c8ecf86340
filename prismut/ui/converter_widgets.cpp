#include "converter_widgets.h"

#include "picture_input.h"
#include "shared/ui/cell_painting.h"
#include "shared/ui/colors.h"

#include <QBuffer>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace prism::ui {

const std::array<MethodItem, 5> Method_Items{{
    {"m21", "&Seuils (exacte)", ConversionMethod::Thresholds},
    {"m22", "Couleurs les plus &proches", ConversionMethod::Nearest},
    {"m23", "Tramage &Floyd\u2013Steinberg", ConversionMethod::FloydSteinberg},
    {"m24", "Tramage &Atkinson", ConversionMethod::Atkinson},
    {"m25", "Tramage &ordonné (Bayer 4\u00d74)", ConversionMethod::Bayer},
}};

const std::array<ModeItem, ScreenMode::Count> Mode_Items{{
    {"mode0", "Mode &0 (160 x 200, 16 couleurs)"},
    {"mode1", "Mode &1 (320 x 200, 4 couleurs)"},
    {"mode2", "Mode &2 (640 x 200, 2 couleurs)"},
}};

QString tooManyColoursText() {
    QStringList others;
    for (const MethodItem& item : Method_Items)
        if (item.method != ConversionMethod::Thresholds)
            others << QString("« %1 »").arg(QString::fromUtf8(item.text).remove('&'));
    const QString last = others.takeLast();
    return QString("L'image contient trop de nuances de couleurs. Réduisez les nuances et "
                   "réessayez la conversion. Les méthodes %1 et %2 du menu Conversion la "
                   "convertissent.")
        .arg(others.join(", "), last);
}

std::vector<std::uint8_t> previewPng(const ConversionResult& result) {
    const int width = screenWidth(result.mode, result.layout);
    // The monitor's square pixels are Mode 1's.
    const int square = screenWidth(ScreenMode(1), result.layout);
    const QImage wide = convertedPicture(result).scaled(
        std::max(width, square), screenHeight(result.layout) * std::max(1, width / square));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    return {png.begin(), png.end()};
}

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
