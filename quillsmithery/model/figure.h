#pragma once

#include "animation.h"
#include "shared/model/grid_line.h"
#include "sprite_editor.h"

#include <optional>
#include <vector>

// A figure: W x H consecutive sprites seen as one picture of (8 W) x (16 H) cells, a cell being
// y x width + x, rows from the top. The sprite canvas is the figure of one sprite (1 x 1), so
// the drawing tools, the history's steps and the onion skin serve both alike.
namespace quill {

// Where a pen lies in the bank: a sprite's slot and the pixel inside it (row x 8 + column).
struct BankPixel {
    int slot;
    int pixel;

    friend bool operator==(const BankPixel&, const BankPixel&) = default;
};

class Figure {
public:
    // Sprite first + k at column k mod across, row k div across, as an animation's frame and
    // the preview's block lay them out.
    constexpr explicit Figure(int first, BlockShape shape = {}) : first_(first), shape_(shape) {}

    constexpr int first() const { return first_; }
    constexpr BlockShape shape() const { return shape_; }
    constexpr int width() const { return Sprite_Columns * shape_.across; }
    constexpr int height() const { return Sprite_Rows * shape_.down; }
    constexpr int cells() const { return width() * height(); }
    constexpr cpc::GridSize grid() const { return {width(), height()}; }

    constexpr BankPixel place(int cell) const {
        const int x = cell % width(), y = cell / width();
        return {first_ + y / Sprite_Rows * shape_.across + x / Sprite_Columns,
                y % Sprite_Rows * Sprite_Columns + x % Sprite_Columns};
    }
    // The cell showing a pixel of the bank; nothing for a sprite outside the figure.
    std::optional<int> cellOf(BankPixel at) const;
    // Places past the last editable sprite hold no sprite: nothing to read there, nor to write.
    constexpr bool holdsSprite(int cell) const { return isEditableSprite(place(cell).slot); }
    // The sprites the figure holds, row by row.
    std::vector<int> heldSprites() const;

    friend bool operator==(const Figure&, const Figure&) = default;

private:
    int first_;
    BlockShape shape_;
};

// Reading and writing pens through a figure. A write is a change to hand the history: each
// sprite it changed, before and after; a place that holds no sprite takes nothing.
std::optional<Pen> penAt(const SpriteBank& bank, const Figure& figure, int cell);
BlockPicture figurePicture(const SpriteBank& bank, const Figure& figure);
SpriteChanges setPens(const SpriteBank& bank, const Figure& figure, const std::vector<int>& cells,
                      Pen pen);
// The figure's sprites as the picture (of the figure's size) shows them; a place the picture
// holds no pen for (what came from past the bank's end) becomes pen 0, as an empty sprite.
SpriteChanges setPicture(const SpriteBank& bank, const Figure& figure, const BlockPicture& picture);
// A later change folded into an earlier one, so a whole stroke of moves is one step: each
// sprite keeps its first "before" and takes the last "after"; one back as it was drops out.
void fold(SpriteChanges& step, const SpriteChanges& later);

// Frames of an animation as figures.
inline Figure frameFigure(const Animation& animation, int frame) {
    return Figure(animation.frameFirstSprite(frame), animation.shape);
}
// The first animation whose frames hold the sprite; nothing when none does.
const Animation* animationHolding(const std::vector<Animation>& animations, int sprite);
// The frame of the animation that holds the sprite, aligned to its frames (what "Figure
// entière" draws and the preview shows); the sprite alone when it lies in none of its frames.
Figure figureHolding(const Animation* animation, int sprite);

enum class OnionSide { Previous, Next };
// The onion skin under a figure: the same place in the frame before (or after) it, when the
// figure is an animation's frame or one of a frame's sprites; otherwise the sprite before (or
// after) it; `distance` frames (or sprites) away for the fainter layers. Nothing past either end
// of the animation or of the editable sprites.
std::optional<Figure> onionSkin(const Animation* animation, const Figure& figure, OnionSide side,
                                int distance = 1);

// "Dupliquer l'image": frame `frame` copied into the next frame's sprites, made a frame of the
// animation (of the default duration) when it lies past its last one.
struct FrameCopy {
    Figure target;
    // The target's sprites that are not empty, which the copy overwrites: ask first.
    std::vector<int> overwritten;
    SpriteChanges changes;
    Animation animation;
};
// Nothing for a frame the animation does not have, or when the next frame would reach past the
// last editable sprite.
std::optional<FrameCopy> duplicateFrame(const SpriteBank& bank, const Animation& animation,
                                        int frame);

// Frame `from` of the animation moved to place `to`, the frames between moving up or down by
// one: each frame's sprites and its duration go with it. Nothing for a frame the animation does
// not have; no change when `from` is `to`.
struct FrameMove {
    SpriteChanges changes;
    Animation animation;
};
std::optional<FrameMove> moveFrame(const SpriteBank& bank, const Animation& animation, int from,
                                   int to);

// "Mosaïque": the picture repeated `across` x `down` times, to see whether its edges join.
BlockPicture tiled(const BlockPicture& picture, int across = 3, int down = 3);

} // namespace quill
