#pragma once

#include "screen_file.h"
#include "shared/disc/amsdos_disc.h"

#include <cstdint>
#include <span>
#include <vector>

namespace prism {

// What keeps a header template from starting a screen file that the CPC loads into screen
// memory: a checksum that makes AMSDOS take the file as headerless (it would then load the 128
// header bytes too, and 16,512 bytes at &C000), or fields of another file than a 16 KB binary
// that loads at &C000.
enum class ScreenHeaderFault { None, Checksum, NotAScreen };

ScreenHeaderFault screenHeaderFault(std::span<const std::uint8_t, Header_Size> header);

// A screen file whose header names the file `name` it is saved as: the name's 11 bytes and the
// checksum rewritten, every other byte of the template kept.
std::vector<std::uint8_t> screenFileNamed(std::vector<std::uint8_t> screenFile,
                                          const cpc::disc::AmsdosName& name);

} // namespace prism
