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
using cpc::ui::picturePixels;
using cpc::ui::PictureRead;
using cpc::ui::readPicture;
using cpc::ui::refuseLongPicture;

// What the source box shows where there is no picture, and through a transparent one: what
// the conversion reads there, in the window and on the command line alike.
inline const QColor Source_Background(192, 192, 192);

// A file opened for conversion, read once for every reader that asks what it is (a snapshot, a
// full screen, a loose CPC screen, a picture): the whole of it within the decoding budget, else
// only its start, enough for any of their headers. (A disc image's files are read by the disc
// layer.)
struct OpenedFile {
    QString path;
    // Nothing when it could not be read, and the system's reason.
    std::optional<QByteArray> bytes;
    QString unreadable;
    // All of it, within the budget.
    bool whole = false;

    // Its first `count` bytes at most, as a reader of so much would read them.
    std::span<const std::uint8_t> start(std::size_t count) const;
};

OpenedFile readOpenedFile(const QString& path);

// A file opened for conversion read as a picture, as cpc::ui::readPicture reads a file.
PictureRead readPicture(const OpenedFile& file);

// A conversion as the CPC shows it: its mode's pixels, each in its pen's colour. The conversion
// must not have been refused.
QImage convertedPicture(const ConversionResult& result);

} // namespace prism::ui
