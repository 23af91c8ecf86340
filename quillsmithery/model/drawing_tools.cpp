#include "drawing_tools.h"

#include <algorithm>
#include <numeric>

namespace quill {

namespace {

BlockPicture pictureOf(const Sprite& sprite) {
    return {Sprite_Columns, Sprite_Rows, {sprite.begin(), sprite.end()}};
}

Sprite spriteOf(const BlockPicture& picture) {
    Sprite sprite;
    std::transform(picture.pens.begin(), picture.pens.end(), sprite.begin(),
                   [](std::optional<Pen> pen) { return pen.value_or(Pen(0)); });
    return sprite;
}

// The picture whose cell (x, y) is the source's cell at `from(x, y)`.
template <typename From> BlockPicture rearranged(const BlockPicture& source, const From& from) {
    BlockPicture result{source.width, source.height, {}};
    result.pens.reserve(source.pens.size());
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const auto [fromX, fromY] = from(x, y);
            result.pens.push_back(source.at(fromX, fromY));
        }
    return result;
}

} // namespace

std::vector<int> rectangleCells(int corner, int opposite, RectangleStyle style, GridSize grid) {
    const int left = std::min(corner % grid.columns, opposite % grid.columns);
    const int right = std::max(corner % grid.columns, opposite % grid.columns);
    const int top = std::min(corner / grid.columns, opposite / grid.columns);
    const int bottom = std::max(corner / grid.columns, opposite / grid.columns);
    std::vector<int> cells;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (style == RectangleStyle::Filled || y == top || y == bottom || x == left ||
                x == right)
                cells.push_back(y * grid.columns + x);
    return cells;
}

std::vector<int> floodFillCells(const BlockPicture& picture, int start) {
    const std::optional<Pen> pen = picture.pens[start];
    if (!pen) return {};
    std::vector<bool> reached(picture.pens.size());
    std::vector<int> cells{start};
    reached[start] = true;
    // The cells found so far double as the queue of those whose neighbours are still to see.
    for (std::size_t next = 0; next < cells.size(); ++next) {
        const int cell = cells[next];
        const int x = cell % picture.width, y = cell / picture.width;
        const auto visit = [&](bool inside, int neighbour) {
            if (!inside || reached[neighbour] || picture.pens[neighbour] != pen) return;
            reached[neighbour] = true;
            cells.push_back(neighbour);
        };
        visit(x > 0, cell - 1);
        visit(x < picture.width - 1, cell + 1);
        visit(y > 0, cell - picture.width);
        visit(y < picture.height - 1, cell + picture.width);
    }
    return cells;
}

std::vector<int> floodFillCells(const Sprite& sprite, int start) {
    return floodFillCells(pictureOf(sprite), start);
}

BlockPicture shifted(const BlockPicture& picture, Shift direction) {
    const int dx = direction == Shift::Left ? -1 : direction == Shift::Right ? 1 : 0;
    const int dy = direction == Shift::Up ? -1 : direction == Shift::Down ? 1 : 0;
    const int w = picture.width, h = picture.height;
    return rearranged(picture, [&](int x, int y) {
        return std::pair{(x - dx + w) % w, (y - dy + h) % h};
    });
}

Sprite shifted(const Sprite& sprite, Shift direction) {
    return spriteOf(shifted(pictureOf(sprite), direction));
}

BlockPicture flipped(const BlockPicture& picture, Flip flip) {
    return rearranged(picture, [&](int x, int y) {
        return flip == Flip::Rows ? std::pair{x, picture.height - 1 - y}
                                  : std::pair{picture.width - 1 - x, y};
    });
}

std::vector<int> withMirrors(std::vector<int> cells, int columns) {
    const std::size_t painted = cells.size();
    for (std::size_t i = 0; i < painted; ++i)
        cells.push_back(mirrorCell(cells[i], columns));
    return cells;
}

SpriteChanges paintCells(const SpriteBank& bank, const Figure& figure,
                         const std::vector<int>& cells, Pen pen, bool mirrored) {
    return setPens(bank, figure, mirrored ? withMirrors(cells, figure.width()) : cells, pen);
}

SpriteChanges fillFigure(const SpriteBank& bank, const Figure& figure, int start, Pen pen) {
    return setPens(bank, figure, floodFillCells(figurePicture(bank, figure), start), pen);
}

SpriteChanges shiftFigure(const SpriteBank& bank, const Figure& figure, Shift direction) {
    return setPicture(bank, figure, shifted(figurePicture(bank, figure), direction));
}

SpriteChanges flipFigure(const SpriteBank& bank, const Figure& figure, Flip flip) {
    return setPicture(bank, figure, flipped(figurePicture(bank, figure), flip));
}

SpriteChanges clearFigure(const SpriteBank& bank, const Figure& figure) {
    std::vector<int> cells(figure.cells());
    std::iota(cells.begin(), cells.end(), 0);
    return setPens(bank, figure, cells, Pen(0));
}

SpriteChanges pasteFigure(const SpriteBank& bank, const Figure& figure, const BlockPicture& clip) {
    BlockPicture pasted = figurePicture(bank, figure);
    for (int y = 0; y < std::min(clip.height, pasted.height); ++y)
        for (int x = 0; x < std::min(clip.width, pasted.width); ++x)
            pasted.pens[y * pasted.width + x] = clip.at(x, y);
    return setPicture(bank, figure, pasted);
}

} // namespace quill
