#pragma once

#include "shared/model/source_text.h"
#include "symbol_set.h"

#include <vector>

namespace rune {

// Characters `first` to `last` for a game's source: "code_N" for each, its 8 rows from the top
// as the CPC's character matrix holds them (the leftmost pixel in bit 7), as SYMBOL takes them.
std::vector<cpc::ByteBlock> symbolSourceBlocks(const SymbolSet& symbols, int first = First_Code,
                                               int last = Last_Code);

} // namespace rune
