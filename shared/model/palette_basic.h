#pragma once

#include "hardware_colors.h"

#include <string>

namespace cpc {

// The one-line listing that selects Mode 0 and sets every pen to its colour:
// "10 MODE 0:ink 0,1:ink 1,24:...:ink 15,11" and CR LF.
std::string paletteBasicListing(const Palette& palette);

} // namespace cpc
