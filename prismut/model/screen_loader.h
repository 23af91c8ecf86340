#pragma once

#include "shared/disc/amsdos_disc.h"
#include "shared/model/hardware_colors.h"
#include "shared/model/screen_mode.h"

#include <string>

namespace prism {

// Lines 10 and 20 of a loader: the mode, the border in pen 0's colour, the inks of the mode's
// pens.
std::string loaderModeAndInks(const cpc::Palette& penInks, cpc::ScreenMode mode);

// LOADER.BAS of a screen disc: the screen's mode, the inks of its pens (16 in Mode 0), the
// border in pen 0's colour, then the screen file loaded straight into screen memory, shown
// until a key is pressed (the "Ready" that follows would scroll it away), loaded under
// `screenName`. Lines end in CR LF.
std::string screenLoaderListing(const cpc::Palette& penInks,
                                const std::string& screenName = "SCREEN.BIN",
                                cpc::ScreenMode mode = {});

// What a disc of the conversion holds: the screen file as SCREEN.BIN, the palette listing as
// SCRPAL.BAS (the palette listing, named apart from the sprite bank's and the palette window's),
// and LOADER.BAS; or the names given, the loader loading the screen under its own.
inline const cpc::disc::ExportNames Screen_Disc_Names{"SCREEN.BIN", "LOADER.BAS", "SCRPAL.BAS"};
// The screen file as a disc holds it under `name`: the template's header names SCREEN.BIN, so a
// screen saved under another name says its own.
std::vector<std::uint8_t> screenFileOnDisc(const std::vector<std::uint8_t>& screenFile,
                                           const std::string& name);
std::vector<cpc::disc::FileForDisc>
screenDiscFiles(const std::vector<std::uint8_t>& screenFile, const cpc::Palette& penInks,
                cpc::ScreenMode mode, const cpc::disc::ExportNames& names = Screen_Disc_Names);

} // namespace prism
