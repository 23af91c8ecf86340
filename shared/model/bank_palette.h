#pragma once

#include "hardware_colors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cpc {

// A sprite bank file: the signature, one byte per pen (its hardware colour), then 128 sprites
// of 128 pen bytes each. 16,444 bytes, nothing else. The palette is all that other programs
// read of it, to draw in a game's inks.
inline constexpr std::string_view Bank_Signature = "SPRITE.BANK.V1.0.GENERATED.BY.QUILLSMITHERY.";
inline constexpr std::size_t Bank_Palette_Offset = Bank_Signature.size();
inline constexpr std::size_t Bank_Records_Offset = Bank_Palette_Offset + Pen::Count;
inline constexpr std::size_t Bank_File_Size = Bank_Records_Offset + 128 * 128;

// Whether the bytes have a bank file's size and signature.
bool hasBankHeader(std::span<const std::uint8_t> bytes);

// Only the palette of a bank file; the records are not looked at.
std::optional<Palette> loadBankPalette(std::span<const std::uint8_t> bytes);

} // namespace cpc
