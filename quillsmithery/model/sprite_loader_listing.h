#pragma once

#include "sprite_editor.h"

#include <string>

namespace quill {

// The CPC 6128 runs the loader and saves SPRITE.BIN for up to this many used sprites; with
// more, the listing and SAVE's disc buffer no longer fit below &6000 ("Memory full").
inline constexpr int Cpc6128_Loader_Limit = 80;

int usedSpriteCount(const SpriteBank& bank);

// The Locomotive BASIC program that pokes the used sprites of slots 0..127, packed in slot
// order, from &6000 as Mode 0 bytes and saves them as `binaryName`. Lines end in CR LF.
std::string spriteLoaderListing(const SpriteBank& bank,
                                const std::string& binaryName = "SPRITE.BIN");

} // namespace quill
