#pragma once

#include "shared/model/bank_palette.h"
#include "sprite_editor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quill {

// A bank file (shared/model/bank_palette.h): slots 0..127 after the palette.
using cpc::Bank_File_Size;
using cpc::Bank_Palette_Offset;
using cpc::Bank_Records_Offset;
using cpc::Bank_Signature;
using cpc::loadBankPalette;
static_assert(Bank_File_Size == Bank_Records_Offset + Bank_Slots * Sprite_Pixels);

struct BankContents {
    SpriteBank bank;
    Palette palette;
};

std::vector<std::uint8_t> saveSpriteBank(const SpriteBank& bank, const Palette& palette);

// Nothing unless the bytes are a whole bank file: exact size, signature, colours 0..26, pens 0..15.
std::optional<BankContents> loadSpriteBank(std::span<const std::uint8_t> bytes);

} // namespace quill
