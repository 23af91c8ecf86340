#pragma once

#include "figure.h"
#include "shared/model/grid_line.h"
#include "sprite_editor.h"

#include <vector>

// The drawing tools as plain functions over a figure's cells, a cell being y x width + x: which
// cells a stroke or a shape covers, how each is painted, and the figure of the bank they paint.
// One sprite is the figure of one sprite, its cells row x 8 + column (Sprite_Columns x
// Sprite_Rows), what the grids take when they are not told otherwise.
namespace quill {

using cpc::GridSize;
using cpc::LineConstraint;
enum class RectangleStyle { Outline, Filled };
enum class Shift { Left, Right, Up, Down };
enum class Flip { Rows, Columns }; // top and bottom change places, or left and right

inline constexpr GridSize Sprite_Grid{Sprite_Columns, Sprite_Rows};

// cpc::lineCells over the grid's cells.
inline std::vector<int> lineCells(int from, int to,
                                  LineConstraint constraint = LineConstraint::Free,
                                  GridSize grid = Sprite_Grid) {
    return cpc::lineCells(from, to, grid, constraint);
}

// The cells of the rectangle with two opposite corners at `corner` and `opposite`.
std::vector<int> rectangleCells(int corner, int opposite, RectangleStyle style,
                                GridSize grid = Sprite_Grid);

// The cells reached from `start` through side neighbours of the same pen: what a fill repaints.
// Places that hold no pen are never reached, nor is anything from one.
std::vector<int> floodFillCells(const BlockPicture& picture, int start);
std::vector<int> floodFillCells(const Sprite& sprite, int start);

// The picture moved one pixel, what leaves one edge coming back at the opposite one.
BlockPicture shifted(const BlockPicture& picture, Shift direction);
Sprite shifted(const Sprite& sprite, Shift direction);
BlockPicture flipped(const BlockPicture& picture, Flip flip);

// The cell across the vertical middle line: column c and column columns - 1 - c.
constexpr int mirrorCell(int cell, int columns = Sprite_Columns) {
    const int column = cell % columns;
    return cell - column + (columns - 1 - column);
}
// The cells followed by their mirrors: what mirror drawing paints.
std::vector<int> withMirrors(std::vector<int> cells, int columns = Sprite_Columns);

// Each tool's work on a figure of the bank, as the change to make and to put on the history as
// one step. Pens land only on places that hold a sprite.
SpriteChanges paintCells(const SpriteBank& bank, const Figure& figure,
                         const std::vector<int>& cells, Pen pen, bool mirrored);
SpriteChanges fillFigure(const SpriteBank& bank, const Figure& figure, int start, Pen pen);
SpriteChanges shiftFigure(const SpriteBank& bank, const Figure& figure, Shift direction);
SpriteChanges flipFigure(const SpriteBank& bank, const Figure& figure, Flip flip);
SpriteChanges clearFigure(const SpriteBank& bank, const Figure& figure);
// The clip over the figure from its top-left cell; what lies outside either is left alone.
SpriteChanges pasteFigure(const SpriteBank& bank, const Figure& figure, const BlockPicture& clip);

} // namespace quill
