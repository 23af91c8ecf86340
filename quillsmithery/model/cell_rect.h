#pragma once

// A rectangle of cells of the figure the editor shows (one sprite, or a frame drawn whole),
// cell = y x width + x, rows from the top.
namespace quill {

struct CellRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(int cellX, int cellY) const {
        return cellX >= x && cellX < x + width && cellY >= y && cellY < y + height;
    }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

} // namespace quill
