#pragma once

#include "prismut/model/conversion_names.h"
#include "shared/ui/picture_reading.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace prism::ui {

// The picture reading and fitting every program shares, named as prismut's code names them.
using cpc::ui::Decoding_Budget_Megabytes;
using cpc::ui::fitPicture;
using cpc::ui::Fitting;
using cpc::ui::OpenedFile;
using cpc::ui::picturePixels;
using cpc::ui::PictureRead;
using cpc::ui::readOpenedFile;
using cpc::ui::readPicture;
using cpc::ui::refuseLongPicture;

// What the source box shows where there is no picture, and through a transparent one: what
// the conversion reads there, in the window and on the command line alike.
inline const QColor Source_Background(192, 192, 192);

// A conversion as the CPC shows it: its mode's pixels, each in its pen's colour. The conversion
// must not have been refused.
QImage convertedPicture(const ConversionResult& result);

} // namespace prism::ui
