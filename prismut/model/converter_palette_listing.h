#pragma once

#include "shared/model/hardware_colors.h"

#include <string>

namespace prism {

// "10 MODE 0:ink  0, 1:ink  1, 24:...:ink  15, 0" and CR LF: every number with the blank
// BASIC's STR$ puts before a positive number.
std::string converterPaletteListing(const cpc::Palette& penInks);

} // namespace prism
