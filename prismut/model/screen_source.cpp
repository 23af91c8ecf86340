#include "screen_source.h"

#include "overscan_screen.h"
#include "plus_loader.h"
#include "screen_file.h"

namespace prism {

std::vector<cpc::ByteBlock> screenSourceBlocks(const PenPicture& picture,
                                               const cpc::Palette& penInks, ScreenMode mode,
                                               ScreenLayout layout,
                                               const std::optional<cpc::PlusPalette>& plusInks) {
    std::vector<cpc::ByteBlock> blocks{{"screen", layout == ScreenLayout::Overscan
                                                      ? overscanMemory(picture, mode)
                                                      : screenMemory(picture, mode)}};
    // The Plus's palette is set through the ASIC, never with the firmware's inks.
    if (plusInks) {
        blocks.push_back(plusPaletteBlock(*plusInks));
        return blocks;
    }
    for (cpc::ByteBlock& block : cpc::paletteBlocks(penInks))
        blocks.push_back(std::move(block));
    return blocks;
}

} // namespace prism
