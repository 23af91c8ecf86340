#pragma once

#include "shared/disc/amsdos_disc.h"
#include "shared/model/hardware_colors.h"

#include <string>

namespace prism {

// LOADER.BAS of a screen disc: Mode 0, the inks of the 16 pens, the border in pen 0's colour,
// then the screen file loaded straight into screen memory, shown until a key is pressed (the
// "Ready" that follows would scroll it away). Lines end in CR LF.
std::string screenLoaderListing(const cpc::Palette& penInks);

// What a disc of the conversion holds: the screen file as SCREEN.BIN, the palette listing as
// SCRPAL.BAS (the palette listing, named apart from the sprite bank's and the palette window's),
// and LOADER.BAS.
std::vector<cpc::disc::FileForDisc> screenDiscFiles(const std::vector<std::uint8_t>& screenFile,
                                                    const cpc::Palette& penInks);

} // namespace prism
