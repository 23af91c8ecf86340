#pragma once

#include "sprite_editor.h"

#include <optional>
#include <vector>

namespace quill {

// A figure made of several sprites: `across` sprites side by side on each of `down` rows, read
// row by row, so a 16 x 16 hero is 2 x 1 and a 16 x 32 one 2 x 2.
struct BlockShape {
    static constexpr int Max_Side = 4;

    int across = 1;
    int down = 1;

    constexpr int sprites() const { return across * down; }
};

// The pens of a block as one picture of (8 x across) x (16 x down) pixels, rows from the top.
// A place past the last editable sprite holds no pen: there is no sprite to show there.
struct BlockPicture {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Pen>> pens;

    std::optional<Pen> at(int x, int y) const { return pens[y * width + x]; }
};

// The block whose top-left sprite is `first`: sprite first + k sits at column k mod across,
// row k div across.
BlockPicture composeBlock(const SpriteBank& bank, int first, BlockShape shape);

enum class Playback { Loop, BackAndForth };

// Sprites first..last played as blocks of `shape`: frame k is the block from
// first + k x shape.sprites(), for every block that lies whole within first..last; a range
// shorter than one block still plays its first block.
struct Animation {
    int first = 1;
    int last = 1;
    BlockShape shape;
    Playback playback = Playback::Loop;
};

int frameCount(const Animation& animation);
// Ticks after which the frames start over: the frames once for a loop, there and back again
// without repeating either end for back and forth.
int animationPeriod(const Animation& animation);
// The first sprite of the block shown at `tick`, counted from 0 when the animation starts.
int frameFirstSprite(const Animation& animation, int tick);

} // namespace quill
