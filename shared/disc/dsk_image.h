#pragma once

#include "amsdos_disc.h"
#include "dsk_container.h"

#include <optional>
#include <string>
#include <variant>

namespace cpc::disc {

// The DATA disc in a standard or extended .dsk image; the file is checked whole before any of
// it is used.
std::variant<DataDisc, ImageError> loadDiscImage(const std::string& path);

// Writes the disc as the image `path` (through its links): the image there, read and checked
// again, with its DATA sectors replaced and every other byte kept, or a new standard .dsk; the
// new bytes go to a file beside it, renamed over it once they are on the disc, so that a failure
// leaves the old image whole.
std::optional<ImageError> saveDiscImage(const std::string& path, const DataDisc& disc);

} // namespace cpc::disc
