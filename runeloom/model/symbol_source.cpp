#include "symbol_source.h"

#include <string>

namespace rune {

std::vector<cpc::ByteBlock> symbolSourceBlocks(const SymbolSet& symbols, int first, int last) {
    std::vector<cpc::ByteBlock> blocks;
    for (int code = first; code <= last; ++code) {
        cpc::ByteBlock block{"code_" + std::to_string(code), {}};
        for (int row = 0; row < Glyph_Side; ++row)
            block.bytes.push_back(static_cast<std::uint8_t>(rowByte(symbols.glyph(code), row)));
        blocks.push_back(std::move(block));
    }
    return blocks;
}

} // namespace rune
