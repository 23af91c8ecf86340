#include "conversion_output.h"

#include "picture_input.h"
#include "prismut/model/overscan_loader.h"
#include "prismut/model/plus_loader.h"
#include "prismut/model/screen_loader.h"

#include <QBuffer>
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

QString plusPaletteListingRefusal() {
    return "le BASIC ne peut pas donner sa palette au CPC Plus : le firmware la remplace par ses "
           "encres en moins de 10 trames. La disquette (LOADER.BAS et sa routine) ou "
           "l'instantané la donnent.";
}

const cpc::disc::ExportNames& discNamesFor(ScreenLayout layout, bool plus) {
    const bool overscan = layout == ScreenLayout::Overscan;
    if (plus) return overscan ? Plus_Overscan_Disc_Names : Plus_Disc_Names;
    return overscan ? Overscan_Disc_Names : Screen_Disc_Names;
}

std::vector<cpc::disc::FileForDisc> discFilesFor(const ConversionResult& result,
                                                 const std::vector<std::uint8_t>& screenFile,
                                                 const cpc::disc::ExportNames& names) {
    const PenPicture& picture = *result.picture;
    const bool overscan = result.layout == ScreenLayout::Overscan;
    const auto& plus = result.plusInks;
    if (plus && overscan) return plusOverscanDiscFiles(picture, *plus, result.mode, names);
    if (plus) return plusDiscFiles(screenFile, *plus, result.mode, names);
    if (overscan) return overscanDiscFiles(picture, result.penInks, result.mode, names);
    return screenDiscFiles(screenFile, result.penInks, result.mode, names);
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

} // namespace prism::ui
