#pragma once

#include "sprite_editor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quill {

// A bank file: the signature, one byte per pen (its hardware colour), then slots 0..127 of
// 128 pen bytes each. 16,444 bytes, nothing else.
inline constexpr std::string_view Bank_Signature = "SPRITE.BANK.V1.0.GENERATED.BY.QUILLSMITHERY.";
inline constexpr std::size_t Bank_Palette_Offset = Bank_Signature.size();
inline constexpr std::size_t Bank_Records_Offset = Bank_Palette_Offset + Pen::Count;
inline constexpr std::size_t Bank_File_Size = Bank_Records_Offset + Bank_Slots * Sprite_Pixels;

struct BankContents {
    SpriteBank bank;
    Palette palette;
};

std::vector<std::uint8_t> saveSpriteBank(const SpriteBank& bank, const Palette& palette);

// Nothing unless the bytes are a whole bank file: exact size, signature, colours 0..26, pens 0..15.
std::optional<BankContents> loadSpriteBank(std::span<const std::uint8_t> bytes);

// Only the palette of a bank file; the records are not looked at.
std::optional<Palette> loadBankPalette(std::span<const std::uint8_t> bytes);

} // namespace quill
