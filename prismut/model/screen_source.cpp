#include "screen_source.h"

#include "screen_file.h"

namespace prism {

std::vector<cpc::ByteBlock> screenSourceBlocks(const PenPicture& picture,
                                               const cpc::Palette& penInks, ScreenMode mode) {
    std::vector<cpc::ByteBlock> blocks{{"screen", screenMemory(picture, mode)}};
    for (cpc::ByteBlock& block : cpc::paletteBlocks(penInks))
        blocks.push_back(std::move(block));
    return blocks;
}

} // namespace prism
