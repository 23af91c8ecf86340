#pragma once

#include "symbol_set.h"

#include <string>

namespace rune {

// The Locomotive BASIC program that redefines characters 33 to 255: a banner, SYMBOL AFTER 33
// and one SYMBOL line per code. Lines end in CR LF.
std::string symbolListing(const SymbolSet& symbols);

} // namespace rune
