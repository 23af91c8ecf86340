#pragma once

#include "sprite_editor.h"

#include <vector>

// The drawing tools as plain functions over one sprite's cells, a cell being a pixel index
// row x 8 + column (Sprite_Columns x Sprite_Rows).
namespace quill {

enum class LineConstraint { Free, Straight };
enum class RectangleStyle { Outline, Filled };
enum class Shift { Left, Right, Up, Down };

// Every cell of the straight line from `from` to `to`, both included, in order, each cell
// touching the one before by a side or a corner. Straight snaps the line to the nearest of
// horizontal, vertical or 45 degrees, within the sprite.
std::vector<int> lineCells(int from, int to, LineConstraint constraint = LineConstraint::Free);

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
