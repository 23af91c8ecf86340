#include "sprite_source.h"

#include "shared/model/mode0_codec.h"

#include <string>

namespace quill {

namespace {

// A Mode 0 byte's left pixel holds bits 7, 5, 3, 1 (&AA), the right one bits 6, 4, 2, 0 (&55).
std::uint8_t maskOf(cpc::Pen left, cpc::Pen right) {
    return static_cast<std::uint8_t>((left.number() == 0 ? 0xAA : 0) |
                                     (right.number() == 0 ? 0x55 : 0));
}

} // namespace

std::vector<cpc::ByteBlock> spriteSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                               SpriteMasks masks) {
    std::vector<cpc::ByteBlock> blocks;
    for (int slot = 0; slot < Bank_Slots; ++slot) {
        const Sprite& sprite = bank[slot];
        if (!isUsed(sprite)) continue;
        cpc::ByteBlock block{"sprite_" + std::to_string(slot), {}};
        for (int p = 0; p < Sprite_Pixels; p += 2) {
            if (masks == SpriteMasks::Interleaved)
                block.bytes.push_back(maskOf(sprite[p], sprite[p + 1]));
            block.bytes.push_back(cpc::encodeMode0(sprite[p], sprite[p + 1]));
        }
        blocks.push_back(std::move(block));
    }
    for (cpc::ByteBlock& block : cpc::paletteBlocks(palette))
        blocks.push_back(std::move(block));
    return blocks;
}

} // namespace quill
