#pragma once

#include "symbol_set.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rune {

// A symbol-set file: codes 33 to 255 in order, 64 bytes each, one byte per pixel:
// 0xFF for paper, 0xFE for ink. 14,272 bytes, nothing else.
inline constexpr std::size_t Symbol_File_Size = std::size_t{Code_Count} * Glyph_Pixels;

std::vector<std::uint8_t> saveSymbolSet(const SymbolSet& symbols);

// Nothing unless the bytes are exactly a symbol-set file.
std::optional<SymbolSet> loadSymbolSet(std::span<const std::uint8_t> bytes);

} // namespace rune
