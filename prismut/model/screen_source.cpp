#include "screen_source.h"

#include "overscan_screen.h"
#include "screen_file.h"

namespace prism {

std::vector<cpc::ByteBlock> screenSourceBlocks(const PenPicture& picture,
                                               const cpc::Palette& penInks, ScreenMode mode,
                                               ScreenLayout layout) {
    std::vector<cpc::ByteBlock> blocks{{"screen", layout == ScreenLayout::Overscan
                                                      ? overscanMemory(picture, mode)
                                                      : screenMemory(picture, mode)}};
    for (cpc::ByteBlock& block : cpc::paletteBlocks(penInks))
        blocks.push_back(std::move(block));
    return blocks;
}

} // namespace prism
