#pragma once

#include "screen_file.h"

#include <cstdint>
#include <span>

namespace prism {

// What keeps a header template from starting a screen file that the CPC loads into screen
// memory: a checksum that makes AMSDOS take the file as headerless (it would then load the 128
// header bytes too, and 16,512 bytes at &C000), or fields of another file than a 16 KB binary
// that loads at &C000.
enum class ScreenHeaderFault { None, Checksum, NotAScreen };

ScreenHeaderFault screenHeaderFault(std::span<const std::uint8_t, Header_Size> header);

} // namespace prism
