#pragma once

#include "shared/disc/dsk_container.h"

#include <QString>
#include <optional>
#include <variant>

namespace cpc::ui {

using disc::DataDisc;
using disc::ImageError;

// The DATA disc in the standard or extended .dsk image at `path`: a regular file (links
// followed), no larger than any image can be, checked whole before any of it is used.
std::variant<DataDisc, ImageError> loadDiscImage(const QString& path);

// Writes the disc as the image `path`, as every file of the programs is written (whole or not
// at all, through links, keeping the file's mode): the image there, read and checked again, with
// its DATA sectors replaced and every other byte kept; or a new standard .dsk.
std::optional<ImageError> saveDiscImage(const QString& path, const DataDisc& disc);

} // namespace cpc::ui
