#pragma once

#include "cell_rect.h"
#include "drawing_tools.h"
#include "figure.h"

#include <optional>

// Regions of a figure: the pens of a rectangle of its cells, lifted and dropped elsewhere,
// cleared, shifted or flipped inside the rectangle alone. Each edit is the change of the
// figure's sprites to hand the history as one step; what falls outside the figure, or on a
// place that holds no sprite, is left out.
namespace quill {

// The rectangle with two opposite corners at cells `corner` and `opposite` of a grid that many
// columns wide.
CellRect cellsBetween(int corner, int opposite, int columns);
// The part of the rectangle inside the figure; empty when none is.
CellRect insideFigure(const CellRect& rect, const Figure& figure);

// The region's pens, row by row: a picture of the rectangle's size, no pen where it lies past
// the figure or on a place that holds no sprite.
BlockPicture regionPicture(const SpriteBank& bank, const Figure& figure, const CellRect& rect);

// How a dropped region covers the figure: every pen, or all but pen 0, which shows what lies
// beneath as if it were not there.
enum class RegionDrop { Opaque, Transparent };

// A region floating over the figure, to be moved and dropped: its pens, its top-left cell
// (either may lie outside the figure) and, when it was lifted from the figure itself, the
// cells it left, pen 0 until it is dropped.
struct FloatingRegion {
    BlockPicture pens;
    int x = 0;
    int y = 0;
    RegionDrop drop = RegionDrop::Opaque;
    std::optional<CellRect> liftedFrom;

    CellRect rect() const { return {x, y, pens.width, pens.height}; }
};

// The region lifted out of the figure, where it lay, pen 0 left behind.
FloatingRegion liftRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect);
// The figure's picture as it shows with the region floating over it.
BlockPicture withFloating(BlockPicture picture, const FloatingRegion& region);
// The floating region put down where it is: one step with the lifting, if it was lifted.
SpriteChanges dropRegion(const SpriteBank& bank, const Figure& figure,
                         const FloatingRegion& region);

SpriteChanges clearRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect);
// The region's pens moved one cell or mirrored inside the rectangle, the rest of the figure
// left as it is.
SpriteChanges shiftRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect,
                          Shift direction);
SpriteChanges flipRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect,
                         Flip flip);

} // namespace quill
