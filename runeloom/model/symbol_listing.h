#pragma once

#include "shared/disc/amsdos_disc.h"
#include "symbol_set.h"

#include <string>

namespace rune {

// The Locomotive BASIC program that redefines characters `first` to `last` (a game's font is
// often a few of them): a banner, SYMBOL AFTER first (which the CPC needs before any SYMBOL of
// a code from there on) and one SYMBOL line per code. Lines end in CR LF.
std::string symbolListing(const SymbolSet& symbols, int first = First_Code, int last = Last_Code);

// What a disc of the set holds: the listing of those characters as SYMBOLS.BAS, or under the
// name given.
inline const cpc::disc::ExportNames Symbol_Disc_Names{{}, "SYMBOLS.BAS", {}};
std::vector<cpc::disc::FileForDisc>
symbolDiscFiles(const SymbolSet& symbols, const cpc::disc::ExportNames& names = Symbol_Disc_Names,
                int first = First_Code, int last = Last_Code);

} // namespace rune
