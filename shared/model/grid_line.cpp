#include "grid_line.h"

#include <algorithm>
#include <cstdlib>

namespace cpc {

namespace {

int sign(int n) {
    return (n > 0) - (n < 0);
}

// The end of a line from (x0, y0) towards (x1, y1) turned to the nearest multiple of 45
// degrees; a diagonal is cut where it would leave the grid.
void straighten(GridSize grid, int x0, int y0, int& x1, int& y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    // tan(22.5 degrees) is about 0.414: under it the line stays horizontal or vertical.
    if (std::abs(dy) * 1000 <= std::abs(dx) * 414) {
        y1 = y0;
    } else if (std::abs(dx) * 1000 <= std::abs(dy) * 414) {
        x1 = x0;
    } else {
        const int room_x = dx > 0 ? grid.columns - 1 - x0 : x0;
        const int room_y = dy > 0 ? grid.rows - 1 - y0 : y0;
        const int length = std::min({std::max(std::abs(dx), std::abs(dy)), room_x, room_y});
        x1 = x0 + sign(dx) * length;
        y1 = y0 + sign(dy) * length;
    }
}

} // namespace

std::vector<int> lineCells(int from, int to, GridSize grid, LineConstraint constraint) {
    int x = from % grid.columns, y = from / grid.columns;
    int x1 = to % grid.columns, y1 = to / grid.columns;
    if (constraint == LineConstraint::Straight) straighten(grid, x, y, x1, y1);
    // Bresenham's line, which steps one cell at a time along the longer axis.
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = sign(x1 - x), sy = sign(y1 - y);
    int error = dx + dy;
    std::vector<int> cells;
    cells.reserve(std::max(dx, -dy) + 1);
    for (;;) {
        cells.push_back(y * grid.columns + x);
        if (x == x1 && y == y1) return cells;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace cpc
