#pragma once

#include "shared/model/source_text.h"
#include "sprite_editor.h"

#include <span>
#include <vector>

namespace quill {

enum class SpriteMasks { Without, Interleaved };

// The bank for a game's source: each used sprite as "sprite_N" (N its slot, so when a sprite
// before it is empty, sprite_11 is SPRITE.BIN's 10th block), its 64 Mode 0 bytes as in
// SPRITE.BIN; with masks, each byte preceded by its mask (the bits of a pen-0 pixel set: pen 0
// shows what is behind), 128 bytes. Then the palette's two blocks, "sprites" (the used sprites'
// addresses in SPRITE.BIN's order; none in an empty bank), "sprite_count", and "sprite_width"
// (4, bytes a line) and "sprite_height" (16, lines) under a comment saying that layout.
std::vector<cpc::ByteBlock> spriteSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                               SpriteMasks masks);

// How a game plays the animation: 0 in a loop, 1 back and forth (playingOrder).
int playingMode(const Animation& animation);

// A figure's size as a game's drawing routine loops over it: Mode 0 bytes a line on screen (two
// pixels a byte; a masked line holds twice as many) and lines.
constexpr int widthInBytes(BlockShape shape) {
    return shape.across * Sprite_Columns / 2;
}
constexpr int heightInLines(BlockShape shape) {
    return shape.down * Sprite_Rows;
}

// The pens of an animation's frame as one picture of shape.across x 8 pixels by shape.down x 16
// lines, row by row across its sprites.
std::vector<Pen> framePens(const SpriteBank& bank, const Animation& animation, int frame);

// The frame as one sprite for a game's routines: its lines from the top, each line's
// shape.across x 4 Mode 0 bytes from the left (with masks, each byte after its mask).
std::vector<std::uint8_t> frameBytes(const SpriteBank& bank, const Animation& animation, int frame,
                                     SpriteMasks masks);

// The animations for a game's source: for each, "NAME_0" ... one block a frame (frameBytes),
// "NAME_frames" their addresses, "NAME_durations" a byte a frame (in 1/50 s), "NAME_count",
// "NAME_mode" (playingMode), "NAME_width" (bytes a line on screen, half those of a masked
// line) and "NAME_height" (lines) under a comment saying the frame's layout; then the palette's
// two blocks.
std::vector<cpc::ByteBlock> animationSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                                  std::span<const Animation> animations,
                                                  SpriteMasks masks);

} // namespace quill
