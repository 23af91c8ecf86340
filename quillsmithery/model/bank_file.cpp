#include "bank_file.h"

#include "shared/model/palette_file.h"

#include <algorithm>

namespace quill {

namespace {

bool hasBankHeader(std::span<const std::uint8_t> bytes) {
    return bytes.size() == Bank_File_Size &&
           std::equal(Bank_Signature.begin(), Bank_Signature.end(), bytes.begin(),
                      [](char expected, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(expected) == byte;
                      });
}

} // namespace

std::vector<std::uint8_t> saveSpriteBank(const SpriteBank& bank, const Palette& palette) {
    std::vector<std::uint8_t> bytes(Bank_Signature.begin(), Bank_Signature.end());
    bytes.reserve(Bank_File_Size);
    for (HardwareColor color : palette)
        bytes.push_back(static_cast<std::uint8_t>(color.number()));
    for (const Sprite& sprite : bank)
        for (Pen pen : sprite)
            bytes.push_back(static_cast<std::uint8_t>(pen.number()));
    return bytes;
}

std::optional<Palette> loadBankPalette(std::span<const std::uint8_t> bytes) {
    if (!hasBankHeader(bytes)) return std::nullopt;
    return cpc::paletteFromBytes(bytes.subspan(Bank_Palette_Offset, Pen::Count));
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
