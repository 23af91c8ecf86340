#pragma once

#include "shared/model/hardware_colors.h"
#include "shared/model/screen_mode.h"

#include <string>

namespace prism {

// "10 MODE 0:ink  0, 1:ink  1, 24:...:ink  15, 0" and CR LF: every number with the blank
// BASIC's STR$ puts before a positive number. In Mode 1 or 2, "10 MODE 1:" and the inks of the
// mode's 4 or 2 pens.
std::string converterPaletteListing(const cpc::Palette& penInks, cpc::ScreenMode mode = {});

} // namespace prism
