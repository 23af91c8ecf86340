#pragma once

#include "shared/disc/amsdos_disc.h"
#include "symbol_set.h"

#include <string>

namespace rune {

// The Locomotive BASIC program that redefines characters 33 to 255: a banner, SYMBOL AFTER 33
// and one SYMBOL line per code. Lines end in CR LF.
std::string symbolListing(const SymbolSet& symbols);

// What a disc of the set holds: the listing as SYMBOLS.BAS, or under the name given.
inline const cpc::disc::ExportNames Symbol_Disc_Names{{}, "SYMBOLS.BAS", {}};
std::vector<cpc::disc::FileForDisc>
symbolDiscFiles(const SymbolSet& symbols, const cpc::disc::ExportNames& names = Symbol_Disc_Names);

} // namespace rune
