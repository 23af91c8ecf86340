#pragma once

#include "shared/model/source_text.h"
#include "sprite_editor.h"

#include <vector>

namespace quill {

enum class SpriteMasks { Without, Interleaved };

// The bank for a game's source: each used sprite as "sprite_N" (N its slot), its 64 Mode 0
// bytes as in SPRITE.BIN; with masks, each byte preceded by its mask (the bits of a pen-0 pixel
// set: pen 0 shows what is behind), 128 bytes. Then the palette's two blocks.
std::vector<cpc::ByteBlock> spriteSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                               SpriteMasks masks);

} // namespace quill
