#pragma once

#include "prismut/model/picture_conversion.h"

#include <QIODevice>
#include <QImage>
#include <QString>
#include <vector>

namespace prism::ui {

// How a picture is fitted into the 160 x 200 pixels of a Mode 0 screen. A picture of exactly
// 160 x 200 is taken as it is, whatever the fitting.
struct Fitting {
    // As it will look on a CPC monitor, whose Mode 0 pixels are twice as wide as high: centred,
    // the rest black. Otherwise stretched to the whole screen.
    bool keepAspect = false;
    // Nearest neighbour, so that pixel art, logos and icons keep their colours; otherwise smooth.
    bool sharp = false;
};

// What the source box shows where there is no picture, and through a transparent one: what
// the conversion reads there, in the window and on the command line alike.
inline const QColor Source_Background(192, 192, 192);

// A picture file, turned upright as its EXIF orientation says and fitted into 160 x 200; a
// large JPEG scaled smoothly is decoded at reduced size instead of whole. A null image when it
// cannot be read.
QImage readPicture(const QString& path, Fitting fitting = {});
QImage readPicture(QIODevice& device, Fitting fitting = {});

// Any picture fitted into 160 x 200.
QImage fitPicture(const QImage& picture, Fitting fitting = {});

// A conversion as the CPC shows it: 160 x 200, each pixel in its pen's colour. The conversion
// must not have been refused.
QImage convertedPicture(const ConversionResult& result);

// The 160 x 200 colours the conversion reads: the picture's, or the background where there is none.
std::vector<DisplayColor> picturePixels(const QImage& picture, QColor background);

} // namespace prism::ui
