#include "bank_palette.h"

#include "palette_file.h"

#include <algorithm>

namespace cpc {

bool hasBankHeader(std::span<const std::uint8_t> bytes) {
    return bytes.size() == Bank_File_Size &&
           std::equal(Bank_Signature.begin(), Bank_Signature.end(), bytes.begin(),
                      [](char expected, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(expected) == byte;
                      });
}

std::optional<Palette> loadBankPalette(std::span<const std::uint8_t> bytes) {
    if (!hasBankHeader(bytes)) return std::nullopt;
    return paletteFromBytes(bytes.subspan(Bank_Palette_Offset, Pen::Count));
}

} // namespace cpc
