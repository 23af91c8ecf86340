#include "quillsmithery/model/drawing_tools.h"

#include <gtest/gtest.h>
#include <random>

namespace quill {
namespace {

constexpr int at(int column, int row) {
    return row * Sprite_Columns + column;
}

// A sprite drawn as 16 rows of 8 hexadecimal pens.
Sprite drawn(const std::array<const char*, Sprite_Rows>& rows) {
    Sprite sprite{};
    for (int r = 0; r < Sprite_Rows; ++r)
        for (int c = 0; c < Sprite_Columns; ++c)
            sprite[at(c, r)] = Pen(std::stoi(std::string(1, rows[r][c]), nullptr, 16));
    return sprite;
}

Sprite seededSprite(unsigned seed) {
    std::mt19937 random(seed);
    Sprite sprite;
    for (Pen& pen : sprite)
        pen = Pen(int(random() % Pen::Count));
    return sprite;
}

TEST(LineCells, StepsOneCellAtATimeFromEndToEnd) {
    const struct {
        int from, to;
        LineConstraint constraint;
        std::vector<int> cells;
    } cases[] = {
        {at(3, 4), at(3, 4), LineConstraint::Free, {at(3, 4)}},
        {at(0, 0), at(3, 0), LineConstraint::Free, {0, 1, 2, 3}},
        {at(3, 0), at(0, 0), LineConstraint::Free, {3, 2, 1, 0}},
        {at(2, 5), at(2, 2), LineConstraint::Free, {at(2, 5), at(2, 4), at(2, 3), at(2, 2)}},
        {at(0, 0), at(2, 2), LineConstraint::Free, {at(0, 0), at(1, 1), at(2, 2)}},
        {at(7, 0), at(5, 2), LineConstraint::Free, {at(7, 0), at(6, 1), at(5, 2)}},
        // A shallow line: one row step halfway.
        {at(0, 0), at(3, 1), LineConstraint::Free, {at(0, 0), at(1, 0), at(2, 1), at(3, 1)}},
        // Straight: nearly horizontal, nearly vertical, nearly diagonal.
        {at(0, 5), at(7, 6), LineConstraint::Straight, {40, 41, 42, 43, 44, 45, 46, 47}},
        {at(4, 0), at(5, 3), LineConstraint::Straight, {at(4, 0), at(4, 1), at(4, 2), at(4, 3)}},
        {at(1, 1), at(4, 3), LineConstraint::Straight, {at(1, 1), at(2, 2), at(3, 3), at(4, 4)}},
        // A diagonal is cut at the sprite's right edge.
        {at(5, 0),
         at(7, 9),
         LineConstraint::Straight,
         {at(5, 0), at(5, 1), at(5, 2), at(5, 3), at(5, 4), at(5, 5), at(5, 6), at(5, 7), at(5, 8),
          at(5, 9)}},
        {at(5, 0), at(7, 4), LineConstraint::Straight, {at(5, 0), at(6, 1), at(7, 2)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineCells(c.from, c.to, c.constraint), c.cells) << c.from << " " << c.to;
}

// Corner to corner of the sprite: 16 cells, each touching the one before.
TEST(LineCells, CornerToCornerIsConnected) {
    const auto cells = lineCells(0, Sprite_Pixels - 1);
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells.front(), 0);
    EXPECT_EQ(cells.back(), Sprite_Pixels - 1);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(std::abs(cells[i] % 8 - cells[i - 1] % 8), 1);
        EXPECT_EQ(cells[i] / 8 - cells[i - 1] / 8, 1);
    }
}

TEST(RectangleCells, OutlineOrFilledFromAnyTwoCorners) {
    const std::vector<int> outline{at(1, 1), at(2, 1), at(3, 1), at(1, 2),
                                   at(3, 2), at(1, 3), at(2, 3), at(3, 3)};
    const std::vector<int> filled{at(1, 1), at(2, 1), at(3, 1), at(1, 2), at(2, 2),
                                  at(3, 2), at(1, 3), at(2, 3), at(3, 3)};
    for (const auto& [a, b] : {std::pair{at(1, 1), at(3, 3)}, std::pair{at(3, 3), at(1, 1)},
                               std::pair{at(3, 1), at(1, 3)}}) {
        EXPECT_EQ(rectangleCells(a, b, RectangleStyle::Outline), outline) << a << " " << b;
        EXPECT_EQ(rectangleCells(a, b, RectangleStyle::Filled), filled) << a << " " << b;
    }
    EXPECT_EQ(rectangleCells(at(2, 2), at(2, 2), RectangleStyle::Outline),
              std::vector<int>{at(2, 2)});
    EXPECT_EQ(rectangleCells(0, Sprite_Pixels - 1, RectangleStyle::Outline).size(), 44u);
    EXPECT_EQ(rectangleCells(0, Sprite_Pixels - 1, RectangleStyle::Filled).size(), 128u);
}

TEST(FloodFillCells, StopsAtOtherPensAndCorners) {
    // 1s close a box round five 0s; the 0 at (5, 0), between the box and the two 2s, touches
    // the outside only by a corner, and the two 2s touch each other only so.
    const Sprite sprite = drawn({
        "11111020", //
        "10001200", //
        "10101000", //
        "11111000", //
        "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000",
        "00000000", "00000000", "00000000", "00000000", "00000000", //
    });
    auto inside = floodFillCells(sprite, at(1, 1));
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<int>{at(1, 1), at(2, 1), at(3, 1), at(1, 2), at(3, 2)}));

    auto box = floodFillCells(sprite, at(0, 0));
    EXPECT_EQ(box.size(), 15u);
    EXPECT_EQ(floodFillCells(sprite, at(5, 0)), std::vector<int>{at(5, 0)});
    EXPECT_EQ(floodFillCells(sprite, at(5, 1)), std::vector<int>{at(5, 1)});
    // The outside, (7, 0) reached round the 2 at (6, 0).
    const auto outside = floodFillCells(sprite, at(7, 15));
    EXPECT_EQ(outside.size(), 128u - 15 - 5 - 2 - 1);
    EXPECT_NE(std::find(outside.begin(), outside.end(), at(7, 0)), outside.end());
}

TEST(FloodFillCells, AUniformSpriteIsFilledWhole) {
    const Sprite sprite{};
    for (int start : {0, 63, 127})
        EXPECT_EQ(floodFillCells(sprite, start).size(), std::size_t(Sprite_Pixels)) << start;
}

TEST(Shifted, MovesOnePixelAndWrapsAround) {
    Sprite sprite{};
    sprite[at(0, 0)] = Pen(3);
    sprite[at(7, 15)] = Pen(9);
    const struct {
        Shift direction;
        int three, nine;
    } cases[] = {
        {Shift::Left, at(7, 0), at(6, 15)},
        {Shift::Right, at(1, 0), at(0, 15)},
        {Shift::Up, at(0, 15), at(7, 14)},
        {Shift::Down, at(0, 1), at(7, 0)},
    };
    for (const auto& c : cases) {
        const Sprite moved = shifted(sprite, c.direction);
        EXPECT_EQ(moved[c.three], Pen(3)) << int(c.direction);
        EXPECT_EQ(moved[c.nine], Pen(9)) << int(c.direction);
        EXPECT_EQ(std::count(moved.begin(), moved.end(), Pen(0)), Sprite_Pixels - 2);
    }
}

TEST(Shifted, AFullTurnOrTheOppositeShiftGivesTheSpriteBack) {
    const Sprite sprite = seededSprite(11);
    const struct {
        Shift direction, opposite;
        int turn;
    } cases[] = {
        {Shift::Left, Shift::Right, Sprite_Columns},
        {Shift::Right, Shift::Left, Sprite_Columns},
        {Shift::Up, Shift::Down, Sprite_Rows},
        {Shift::Down, Shift::Up, Sprite_Rows},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shifted(shifted(sprite, c.direction), c.opposite), sprite);
        Sprite turned = sprite;
        for (int i = 0; i < c.turn; ++i) {
            turned = shifted(turned, c.direction);
            if (i < c.turn - 1) {
                EXPECT_NE(turned, sprite) << int(c.direction) << " " << i;
            }
        }
        EXPECT_EQ(turned, sprite) << int(c.direction);
    }
}

TEST(MirrorCell, SwapsColumnsAcrossTheMiddle) {
    for (const auto& [cell, mirror] : {std::pair{at(0, 0), at(7, 0)}, std::pair{at(3, 5), at(4, 5)},
                                       std::pair{at(6, 15), at(1, 15)}}) {
        EXPECT_EQ(mirrorCell(cell), mirror);
        EXPECT_EQ(mirrorCell(mirror), cell);
    }
}

TEST(SpriteEditor, MirrorDrawingPaintsBothSidesButFillsOnce) {
    SpriteEditor editor;
    editor.setMirrorDrawing(true);
    editor.paintCells({at(1, 0), at(1, 1)}, MouseButton::Left);
    for (int cell : {at(1, 0), at(6, 0), at(1, 1), at(6, 1)})
        EXPECT_EQ(editor.sprite(1)[cell], Pen(1)) << cell;
    EXPECT_EQ(std::count(editor.sprite(1).begin(), editor.sprite(1).end(), Pen(1)), 4);

    // Column 1 from row 0 to 15 walls off column 0; only it is filled.
    editor.paintCells(lineCells(at(1, 0), at(1, 15)), MouseButton::Left);
    editor.pickPen(MouseButton::Right, Pen(7));
    editor.fill(at(0, 3), MouseButton::Right);
    for (int r = 0; r < Sprite_Rows; ++r) {
        EXPECT_EQ(editor.sprite(1)[at(0, r)], Pen(7)) << r;
        EXPECT_EQ(editor.sprite(1)[at(7, r)], Pen(0)) << r;
    }
    editor.pickPenAt(at(6, 4), MouseButton::Left);
    EXPECT_EQ(editor.penOf(MouseButton::Left), Pen(1));
    editor.pickPenAt(at(0, 4), MouseButton::Left);
    EXPECT_EQ(editor.penOf(MouseButton::Left), Pen(7));
}

} // namespace
} // namespace quill
