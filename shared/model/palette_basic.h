#pragma once

#include "hardware_colors.h"

#include <optional>
#include <string>
#include <string_view>

namespace cpc {

// The one-line listing that selects Mode 0 and sets every pen to its colour:
// "10 MODE 0:ink 0,1:ink 1,24:...:ink 15,11" and CR LF.
std::string paletteBasicListing(const Palette& palette);

// The pens a palette listing sets, read from its INK statements in either spacing ("ink 3,6",
// "INK  3, 6"); pens it does not set keep their colour in `start`. Nothing when it sets none.
// (An INK with two colours makes a pen flash: the first one is taken.)
std::optional<Palette> inksOfListing(std::string_view text, const Palette& start);

// The screen mode a listing's first MODE statement selects ("MODE 1", "mode  2"); nothing when it
// has none, or its first names no mode of the CPC's.
std::optional<int> modeOfListing(std::string_view text);

} // namespace cpc
