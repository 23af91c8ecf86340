#include "symbol_file.h"

namespace rune {

std::vector<std::uint8_t> saveSymbolSet(const SymbolSet& symbols) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(Symbol_File_Size);
    for (int code = First_Code; code <= Last_Code; ++code)
        for (std::uint8_t pixel : symbols.glyph(code))
            bytes.push_back(pixel ? 0xFE : 0xFF);
    return bytes;
}

std::optional<SymbolSet> loadSymbolSet(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != Symbol_File_Size) return std::nullopt;
    SymbolSet symbols;
    std::size_t at = 0;
    for (int code = First_Code; code <= Last_Code; ++code) {
        for (std::uint8_t& pixel : symbols.glyph(code)) {
            const std::uint8_t byte = bytes[at++];
            if (byte != 0xFE && byte != 0xFF) return std::nullopt;
            pixel = static_cast<std::uint8_t>(0xFF - byte);
        }
    }
    return symbols;
}

} // namespace rune
