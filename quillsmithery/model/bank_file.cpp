#include "bank_file.h"

#include <algorithm>

namespace quill {

std::vector<std::uint8_t> saveSpriteBank(const SpriteBank& bank, const Palette& palette) {
    std::vector<std::uint8_t> bytes(Bank_Signature.begin(), Bank_Signature.end());
    bytes.reserve(Bank_File_Size);
    for (FirmwareColor color : palette)
        bytes.push_back(static_cast<std::uint8_t>(color.number()));
    for (const Sprite& sprite : bank)
        for (Pen pen : sprite)
            bytes.push_back(static_cast<std::uint8_t>(pen.number()));
    return bytes;
}

std::optional<BankContents> loadSpriteBank(std::span<const std::uint8_t> bytes) {
    const auto palette = loadBankPalette(bytes);
    if (!palette) return std::nullopt;
    const auto records = bytes.subspan(Bank_Records_Offset);
    if (!std::all_of(records.begin(), records.end(),
                     [](std::uint8_t b) { return Pen::isValid(b); }))
        return std::nullopt;

    BankContents contents{{}, *palette};
    for (int s = 0; s < Bank_Slots; ++s)
        for (int p = 0; p < Sprite_Pixels; ++p)
            contents.bank[s][p] = Pen(records[s * Sprite_Pixels + p]);
    return contents;
}

} // namespace quill
