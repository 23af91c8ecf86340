#pragma once

#include "prismut/model/conversion_names.h"
#include "shared/model/source_text.h"

#include <optional>
#include <vector>

namespace prism {

// The converted picture for a game's source: "screen", the 16,384 bytes of screen memory from
// &C000 (a screen file's bytes after its header), or a full screen's from &0040 to &7CFF, then
// the palette's two blocks; for the CPC Plus (`plusInks`), its palette's 12-bit words instead.
std::vector<cpc::ByteBlock>
screenSourceBlocks(const PenPicture& picture, const cpc::Palette& penInks, ScreenMode mode = {},
                   ScreenLayout layout = ScreenLayout::Standard,
                   const std::optional<cpc::PlusPalette>& plusInks = std::nullopt);

} // namespace prism
