#include "drawing_tools.h"

#include <algorithm>
#include <cstdlib>

namespace quill {

namespace {

constexpr int cellOf(int column, int row) {
    return row * Sprite_Columns + column;
}

int sign(int n) {
    return (n > 0) - (n < 0);
}

// The end of a line from (x0, y0) towards (x1, y1) turned to the nearest multiple of 45
// degrees; a diagonal is cut where it would leave the sprite.
void straighten(int x0, int y0, int& x1, int& y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    // tan(22.5 degrees) is about 0.414: under it the line stays horizontal or vertical.
    if (std::abs(dy) * 1000 <= std::abs(dx) * 414) {
        y1 = y0;
    } else if (std::abs(dx) * 1000 <= std::abs(dy) * 414) {
        x1 = x0;
    } else {
        const int room_x = dx > 0 ? Sprite_Columns - 1 - x0 : x0;
        const int room_y = dy > 0 ? Sprite_Rows - 1 - y0 : y0;
        const int length = std::min({std::max(std::abs(dx), std::abs(dy)), room_x, room_y});
        x1 = x0 + sign(dx) * length;
        y1 = y0 + sign(dy) * length;
    }
}

} // namespace

std::vector<int> lineCells(int from, int to, LineConstraint constraint) {
    int x = from % Sprite_Columns, y = from / Sprite_Columns;
    int x1 = to % Sprite_Columns, y1 = to / Sprite_Columns;
    if (constraint == LineConstraint::Straight) straighten(x, y, x1, y1);
    // Bresenham's line, which steps one cell at a time along the longer axis.
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = sign(x1 - x), sy = sign(y1 - y);
    int error = dx + dy;
    std::vector<int> cells;
    cells.reserve(std::max(dx, -dy) + 1);
    for (;;) {
        cells.push_back(cellOf(x, y));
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

std::vector<int> rectangleCells(int corner, int opposite, RectangleStyle style) {
    const int left = std::min(corner % Sprite_Columns, opposite % Sprite_Columns);
    const int right = std::max(corner % Sprite_Columns, opposite % Sprite_Columns);
    const int top = std::min(corner / Sprite_Columns, opposite / Sprite_Columns);
    const int bottom = std::max(corner / Sprite_Columns, opposite / Sprite_Columns);
    std::vector<int> cells;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (style == RectangleStyle::Filled || y == top || y == bottom || x == left ||
                x == right)
                cells.push_back(cellOf(x, y));
    return cells;
}

std::vector<int> floodFillCells(const Sprite& sprite, int start) {
    const Pen pen = sprite[start];
    std::array<bool, Sprite_Pixels> reached{};
    std::vector<int> cells{start};
    reached[start] = true;
    // The cells found so far double as the queue of those whose neighbours are still to see.
    for (std::size_t next = 0; next < cells.size(); ++next) {
        const int cell = cells[next];
        const int x = cell % Sprite_Columns, y = cell / Sprite_Columns;
        const auto visit = [&](bool inside, int neighbour) {
            if (!inside || reached[neighbour] || sprite[neighbour] != pen) return;
            reached[neighbour] = true;
            cells.push_back(neighbour);
        };
        visit(x > 0, cell - 1);
        visit(x < Sprite_Columns - 1, cell + 1);
        visit(y > 0, cell - Sprite_Columns);
        visit(y < Sprite_Rows - 1, cell + Sprite_Columns);
    }
    return cells;
}

Sprite shifted(const Sprite& sprite, Shift direction) {
    const int dx = direction == Shift::Left ? -1 : direction == Shift::Right ? 1 : 0;
    const int dy = direction == Shift::Up ? -1 : direction == Shift::Down ? 1 : 0;
    Sprite result;
    for (int y = 0; y < Sprite_Rows; ++y)
        for (int x = 0; x < Sprite_Columns; ++x)
            result[cellOf((x + dx + Sprite_Columns) % Sprite_Columns,
                          (y + dy + Sprite_Rows) % Sprite_Rows)] = sprite[cellOf(x, y)];
    return result;
}

} // namespace quill
