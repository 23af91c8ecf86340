#pragma once

#include "prismut/model/picture_conversion.h"

#include <QByteArray>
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

// A picture file read for conversion, or why it was refused.
struct PictureRead {
    // Fitted into 160 x 200; null when refused.
    QImage picture;
    // Why a picture was refused, in words that follow "Impossible de lire cette image : " (cut
    // short, or too large to decode); empty when the file is no picture that can be read.
    QString refusal;
};

// The most memory a picture may take to decode; a bigger one is refused before decoding.
inline constexpr int Decoding_Budget_Megabytes = 512;

// A picture file, turned upright as its EXIF orientation says and fitted into 160 x 200; a
// large JPEG is decoded at reduced size instead of whole. Its header is read first, so that a
// file cut short, or a picture over the decoding budget, is refused before a decoder sees it.
PictureRead readPicture(const QString& path, Fitting fitting = {});
PictureRead readPicture(const QByteArray& file, Fitting fitting = {});

// Any picture fitted into 160 x 200.
QImage fitPicture(const QImage& picture, Fitting fitting = {});

// A conversion as the CPC shows it: 160 x 200, each pixel in its pen's colour. The conversion
// must not have been refused.
QImage convertedPicture(const ConversionResult& result);

// The 160 x 200 colours the conversion reads: the picture's, or the background where there is none.
std::vector<DisplayColor> picturePixels(const QImage& picture, QColor background);

} // namespace prism::ui
