#pragma once

#include "prismut/model/picture_conversion.h"

#include <QIODevice>
#include <QImage>
#include <QString>
#include <vector>

namespace prism::ui {

// A picture file decoded straight at 160 x 200, stretched whatever its proportions: a large
// JPEG is decoded at reduced size instead of whole. A null image when it cannot be read.
QImage readPicture(const QString& path);
QImage readPicture(QIODevice& device);

// Any picture stretched to 160 x 200.
QImage fitPicture(const QImage& picture);

// The 160 x 200 colours the conversion reads: the picture's, or the background where there is none.
std::vector<DisplayColor> picturePixels(const QImage& picture, QColor background);

} // namespace prism::ui
