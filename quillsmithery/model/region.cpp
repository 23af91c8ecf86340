#include "region.h"

#include <algorithm>

namespace quill {

CellRect cellsBetween(int corner, int opposite, int columns) {
    const int left = std::min(corner % columns, opposite % columns);
    const int right = std::max(corner % columns, opposite % columns);
    const int top = std::min(corner / columns, opposite / columns);
    const int bottom = std::max(corner / columns, opposite / columns);
    return {left, top, right - left + 1, bottom - top + 1};
}

CellRect insideFigure(const CellRect& rect, const Figure& figure) {
    const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, figure.width());
    const int bottom = std::min(rect.y + rect.height, figure.height());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

BlockPicture regionPicture(const SpriteBank& bank, const Figure& figure, const CellRect& rect) {
    BlockPicture picture{std::max(rect.width, 0), std::max(rect.height, 0), {}};
    picture.pens.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = rect.y; y < rect.y + picture.height; ++y)
        for (int x = rect.x; x < rect.x + picture.width; ++x)
            picture.pens.push_back(CellRect{0, 0, figure.width(), figure.height()}.contains(x, y)
                                       ? penAt(bank, figure, y * figure.width() + x)
                                       : std::nullopt);
    return picture;
}

FloatingRegion liftRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect) {
    const CellRect inside = insideFigure(rect, figure);
    return {regionPicture(bank, figure, inside), inside.x, inside.y, RegionDrop::Opaque, inside};
}

BlockPicture withFloating(BlockPicture picture, const FloatingRegion& region) {
    const auto set = [&](int x, int y, Pen pen) {
        auto& at = picture.pens[y * picture.width + x];
        if (at) at = pen; // a place that holds no sprite takes nothing
    };
    if (region.liftedFrom)
        for (int y = region.liftedFrom->y; y < region.liftedFrom->y + region.liftedFrom->height;
             ++y)
            for (int x = region.liftedFrom->x; x < region.liftedFrom->x + region.liftedFrom->width;
                 ++x)
                set(x, y, Pen(0));
    const CellRect shown = region.rect();
    const int right = std::min(shown.x + shown.width, picture.width);
    const int bottom = std::min(shown.y + shown.height, picture.height);
    for (int y = std::max(shown.y, 0); y < bottom; ++y)
        for (int x = std::max(shown.x, 0); x < right; ++x) {
            const auto pen = region.pens.at(x - shown.x, y - shown.y);
            if (pen && !(region.drop == RegionDrop::Transparent && *pen == Pen(0))) set(x, y, *pen);
        }
    return picture;
}

SpriteChanges dropRegion(const SpriteBank& bank, const Figure& figure,
                         const FloatingRegion& region) {
    return setPicture(bank, figure, withFloating(figurePicture(bank, figure), region));
}

SpriteChanges clearRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect) {
    FloatingRegion lifted = liftRegion(bank, figure, rect);
    lifted.pens = {};
    return dropRegion(bank, figure, lifted);
}

namespace {

// The region's picture rearranged, put back over the rectangle it came from.
template <typename Rearrange>
SpriteChanges rearrangeRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect,
                              const Rearrange& rearrange) {
    FloatingRegion region = liftRegion(bank, figure, rect);
    region.pens = rearrange(region.pens);
    return dropRegion(bank, figure, region);
}

} // namespace

SpriteChanges shiftRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect,
                          Shift direction) {
    return rearrangeRegion(bank, figure, rect,
                           [&](const BlockPicture& pens) { return shifted(pens, direction); });
}

SpriteChanges flipRegion(const SpriteBank& bank, const Figure& figure, const CellRect& rect,
                         Flip flip) {
    return rearrangeRegion(bank, figure, rect,
                           [&](const BlockPicture& pens) { return flipped(pens, flip); });
}

} // namespace quill
