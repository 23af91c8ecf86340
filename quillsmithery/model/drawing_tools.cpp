#include "drawing_tools.h"

#include <algorithm>

namespace quill {

namespace {

constexpr int cellOf(int column, int row) {
    return row * Sprite_Columns + column;
}

} // namespace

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
