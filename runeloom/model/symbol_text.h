#pragma once

#include "symbol_set.h"

#include <string>
#include <string_view>
#include <variant>

namespace rune {

// Symbols drawn as text, the form in which the reference set is kept: a line "code N" (any
// words after the number are a remark), then eight rows of eight pixels, '#' ink, '.' paper.
// Lines starting with ';' and blank lines between symbols are remarks.
// The result is the set, or the first fault as "line L: ...".
std::variant<SymbolSet, std::string> parseSymbolText(std::string_view text);

} // namespace rune
