#pragma once

#include "hardware_colors.h"

#include <optional>
#include <string>
#include <string_view>

namespace cpc {

// The one-line listing that selects Mode 0 and sets every pen to its colour:
// "10 MODE 0:ink 0,1:ink 1,24:...:ink 15,11" and CR LF.
std::string paletteBasicListing(const Palette& palette);

// Both readers below take a listing as Locomotive BASIC runs it: its numbered lines in the order
// of their numbers, statements split at ":" outside strings, a keyword in any case as the whole
// first word of a statement ("SPEED INK", "INKY" and a PRINT's string are no INK), numbers as
// written (12, &1F, &H1F, &X101) with blanks between tokens. REM or ' ends a line; so does an
// IF, whose THEN and ELSE statements may not run and are not taken.

// The pens a palette listing sets, read from its INK statements in either spacing ("ink 3,6",
// "INK  3, 6"); pens it does not set keep their colour in `start`. Nothing when it sets none.
// (An INK with two colours makes a pen flash: the first one is taken.)
std::optional<Palette> inksOfListing(std::string_view text, const Palette& start);

// The screen mode a listing's first MODE statement selects ("MODE 1", "mode  2"); nothing when it
// has none, or its first names no mode of the CPC's.
std::optional<int> modeOfListing(std::string_view text);

} // namespace cpc
