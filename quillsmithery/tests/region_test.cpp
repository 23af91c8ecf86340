#include "quillsmithery/model/region.h"

#include <gtest/gtest.h>
#include <string>

namespace quill {
namespace {

using Rows = std::vector<std::string>;

SpriteBank applied(SpriteBank bank, const SpriteChanges& changes) {
    for (const SpriteChange& change : changes) {
        EXPECT_EQ(bank[change.slot], change.before) << change.slot;
        bank[change.slot] = change.after;
    }
    return bank;
}

// A bank whose figure shows the rows of hexadecimal pens from its top-left cell, pen 0 around.
SpriteBank drawnBank(const Figure& figure, const Rows& rows) {
    BlockPicture picture{figure.width(), figure.height(),
                         std::vector<std::optional<Pen>>(figure.cells(), Pen(0))};
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            picture.pens[y * figure.width() + x] =
                Pen(std::stoi(std::string(1, rows[y][x]), nullptr, 16));
    return applied({}, setPicture({}, figure, picture));
}

// The figure's first rows as hexadecimal pens, "-" where no sprite is.
Rows topRows(const SpriteBank& bank, const Figure& figure, int count) {
    Rows rows;
    for (int y = 0; y < count; ++y) {
        std::string row;
        for (int x = 0; x < figure.width(); ++x) {
            const auto pen = penAt(bank, figure, y * figure.width() + x);
            row += pen ? "0123456789ABCDEF"[pen->number()] : '-';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Region, RectanglesBetweenCornersAndInsideTheFigure) {
    const struct {
        int corner, opposite, columns;
        CellRect rect;
    } corners[] = {
        {0, 0, 8, {0, 0, 1, 1}},
        {9, 0, 8, {0, 0, 2, 2}},    // dragged up and left
        {7, 120, 8, {0, 0, 8, 16}}, // top right to bottom left
        {17, 34, 16, {1, 1, 2, 2}},
    };
    for (const auto& c : corners)
        EXPECT_EQ(cellsBetween(c.corner, c.opposite, c.columns), c.rect) << c.corner;

    const struct {
        CellRect rect;
        Figure figure;
        CellRect inside;
    } clips[] = {
        {{2, 3, 4, 4}, Figure(1), {2, 3, 4, 4}},
        {{-2, -1, 4, 4}, Figure(1), {0, 0, 2, 3}},
        {{6, 14, 4, 4}, Figure(1), {6, 14, 2, 2}},
        {{6, 14, 4, 4}, Figure(1, {2, 1}), {6, 14, 4, 2}},
        {{8, 0, 4, 4}, Figure(1), {}},
        {{-4, 0, 4, 4}, Figure(1), {}},
    };
    for (const auto& c : clips)
        EXPECT_EQ(insideFigure(c.rect, c.figure), c.inside) << c.rect.x << ", " << c.rect.y;
}

// Sprite 3:  1 2 0 0 5        a 3 x 2 region lifted from its top-left corner, pen 0 left
//            3 4 0 0 0        behind, and dropped elsewhere.
TEST(Region, LiftedAndDroppedElsewhere) {
    const Figure sprite(3);
    const SpriteBank bank = drawnBank(sprite, {"12005", "34"});
    const struct {
        const char* name;
        int x, y;
        RegionDrop drop;
        Rows shown;
    } cases[] = {
        {"in place", 0, 0, RegionDrop::Opaque, {"12005000", "34000000", "00000000"}},
        {"down", 0, 1, RegionDrop::Opaque, {"00005000", "12000000", "34000000"}},
        // The region's own pen 0 covers the 5, or lets it show.
        {"onto the 5", 2, 0, RegionDrop::Opaque, {"00120000", "00340000", "00000000"}},
        {"onto the 5, transparent",
         2,
         0,
         RegionDrop::Transparent,
         {"00125000", "00340000", "00000000"}},
        // Part of it past the sprite's edges falls off.
        {"past the right edge", 6, 0, RegionDrop::Opaque, {"00005012", "00000034", "00000000"}},
        {"past the top left", -1, -1, RegionDrop::Opaque, {"40005000", "00000000", "00000000"}},
    };
    for (const auto& c : cases) {
        FloatingRegion region = liftRegion(bank, sprite, {0, 0, 3, 2});
        region.x = c.x;
        region.y = c.y;
        region.drop = c.drop;
        EXPECT_EQ(topRows(applied(bank, dropRegion(bank, sprite, region)), sprite, 3), c.shown)
            << c.name;
    }
}

// Sprites 1 2 side by side: a region of sprite 1 moved across the edge changes both; the same
// region dropped into sprite 9, never lifted from it, leaves all else of sprite 9 as it was.
TEST(Region, DroppedAcrossSpritesAndIntoAnotherFigure) {
    const Figure pair(1, {2, 1});
    const SpriteBank bank = drawnBank(pair, {"12", "34"});
    FloatingRegion region = liftRegion(bank, pair, {0, 0, 2, 2});
    region.x = 7;
    const SpriteChanges across = dropRegion(bank, pair, region);
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(topRows(applied(bank, across), pair, 2),
              (Rows{"0000000120000000", "0000000340000000"}));

    const Figure other(9);
    SpriteBank target = bank;
    target[9] = drawnBank(other, {"55555555", "55555555", "55555555"})[9];
    FloatingRegion pasted{regionPicture(bank, pair, {0, 0, 3, 2}), 1, 1, RegionDrop::Transparent,
                          std::nullopt};
    const SpriteChanges into = dropRegion(target, other, pasted);
    ASSERT_EQ(into.size(), 1u);
    EXPECT_EQ(into[0].slot, 9);
    EXPECT_EQ(topRows(applied(target, into), other, 4),
              (Rows{"55555555", "51255555", "53455555", "00000000"}));
}

// Sprite 127 beside the place past the bank's end: that place shows no pen and takes none.
TEST(Region, PlacesThatHoldNoSpriteTakeNothing) {
    const Figure last(127, {2, 1});
    const SpriteBank bank = drawnBank(last, {"0000000000000000", "0000000700000000"});
    EXPECT_EQ(regionPicture(bank, last, {7, 1, 2, 1}).pens,
              (std::vector<std::optional<Pen>>{Pen(7), std::nullopt}));
    FloatingRegion region = liftRegion(bank, last, {6, 0, 3, 2});
    region.x = 5;
    region.y = 0;
    const SpriteChanges changes = dropRegion(bank, last, region);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(topRows(applied(bank, changes), last, 2),
              (Rows{"00000000--------", "00000070--------"}));
}

// Sprite 4:  1 2 3 0          each edit of the 3 x 2 region at (0, 0) stays inside it.
//            4 5 6 0
//            7 7 7 7
TEST(Region, ClearedShiftedAndFlippedInsideTheRectangle) {
    const Figure sprite(4);
    const SpriteBank bank = drawnBank(sprite, {"1230", "4560", "7777"});
    const CellRect rect{0, 0, 3, 2};
    const struct {
        const char* name;
        SpriteChanges changes;
        Rows shown;
    } cases[] = {
        {"cleared", clearRegion(bank, sprite, rect), {"00000000", "00000000", "77770000"}},
        {"left",
         shiftRegion(bank, sprite, rect, Shift::Left),
         {"23100000", "56400000", "77770000"}},
        {"right",
         shiftRegion(bank, sprite, rect, Shift::Right),
         {"31200000", "64500000", "77770000"}},
        {"up", shiftRegion(bank, sprite, rect, Shift::Up), {"45600000", "12300000", "77770000"}},
        {"down",
         shiftRegion(bank, sprite, rect, Shift::Down),
         {"45600000", "12300000", "77770000"}},
        {"rows", flipRegion(bank, sprite, rect, Flip::Rows), {"45600000", "12300000", "77770000"}},
        {"columns",
         flipRegion(bank, sprite, rect, Flip::Columns),
         {"32100000", "65400000", "77770000"}},
        // A rectangle reaching past the sprite acts on its part inside.
        {"cleared past the edge",
         clearRegion(bank, sprite, {2, -1, 9, 3}),
         {"12000000", "45000000", "77770000"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(topRows(applied(bank, c.changes), sprite, 3), c.shown) << c.name;
}

} // namespace
} // namespace quill
