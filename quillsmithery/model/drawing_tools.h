#pragma once

#include "shared/model/grid_line.h"
#include "sprite_editor.h"

#include <vector>

// The drawing tools as plain functions over one sprite's cells, a cell being a pixel index
// row x 8 + column (Sprite_Columns x Sprite_Rows).
namespace quill {

using cpc::LineConstraint;
enum class RectangleStyle { Outline, Filled };
enum class Shift { Left, Right, Up, Down };

// cpc::lineCells over the sprite's cells.
inline std::vector<int> lineCells(int from, int to,
                                  LineConstraint constraint = LineConstraint::Free) {
    return cpc::lineCells(from, to, {Sprite_Columns, Sprite_Rows}, constraint);
}

// The cells of the rectangle with two opposite corners at `corner` and `opposite`.
std::vector<int> rectangleCells(int corner, int opposite, RectangleStyle style);

// The cells reached from `start` through side neighbours of the same pen: what a fill repaints.
std::vector<int> floodFillCells(const Sprite& sprite, int start);

// The sprite moved one pixel, what leaves one edge coming back at the opposite one.
Sprite shifted(const Sprite& sprite, Shift direction);

// The cell across the vertical middle line: column c and column 7 - c.
constexpr int mirrorCell(int cell) {
    const int column = cell % Sprite_Columns;
    return cell - column + (Sprite_Columns - 1 - column);
}

} // namespace quill
