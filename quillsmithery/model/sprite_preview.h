#pragma once

#include "sprite_editor.h"

#include <optional>
#include <vector>

namespace quill {

// The block whose top-left sprite is `first`: sprite first + k sits at column k mod across,
// row k div across.
BlockPicture composeBlock(const SpriteBank& bank, int first, BlockShape shape);

// Sprites first..last played as blocks of `shape`: frame k is the block from
// first + k x shape.sprites(), for every block that lies whole within first..last; a range
// shorter than one block still plays its first block.
struct SpriteRun {
    int first = 1;
    int last = 1;
    BlockShape shape;
    Playback playback = Playback::Loop;
};

int frameCount(const SpriteRun& animation);
// Ticks after which the frames start over: the frames once for a loop, there and back again
// without repeating either end for back and forth.
int animationPeriod(const SpriteRun& animation);
// The first sprite of the block shown at `tick`, counted from 0 when the animation starts.
int frameFirstSprite(const SpriteRun& animation, int tick);

} // namespace quill
