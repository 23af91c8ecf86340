#pragma once

#include "amsdos_disc.h"

#include <string>
#include <variant>

namespace cpc::disc {

// Why a disc image could not be read or written.
enum class ImageFault {
    NotAnImage,    // not a .dsk or extended .dsk file
    NotDataFormat, // a disc, but not 40 tracks of sectors &C1 to &C9
    Unreadable,    // the file cannot be opened or read
    Unwritable,    // the new image could not be written whole
};

struct ImageError {
    ImageFault fault;
    std::string reason; // the library's or the system's words
};

// The DATA disc in a standard or extended .dsk image.
std::variant<DataDisc, ImageError> loadDiscImage(const std::string& path);

// Writes the disc as the image `path`: a copy of the image there (with everything in it that
// the DATA format does not cover) or a new standard .dsk, with the sectors of `disc`, written
// beside it and renamed over it, so that a failure leaves the old image whole.
std::optional<ImageError> saveDiscImage(const std::string& path, const DataDisc& disc);

} // namespace cpc::disc
