#include "quillsmithery/model/drawing_tools.h"
#include "quillsmithery/model/figure.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace quill {
namespace {

constexpr BlockShape Two_By_Two{2, 2};

int at(const Figure& figure, int x, int y) {
    return y * figure.width() + x;
}

SpriteBank applied(SpriteBank bank, const SpriteChanges& changes) {
    for (const SpriteChange& change : changes) {
        EXPECT_EQ(bank[change.slot], change.before) << change.slot;
        bank[change.slot] = change.after;
    }
    return bank;
}

std::vector<int> slotsOf(const SpriteChanges& changes) {
    std::vector<int> slots;
    for (const SpriteChange& change : changes)
        slots.push_back(change.slot);
    return slots;
}

// A bank whose figure shows the picture drawn as rows of hexadecimal pens.
SpriteBank drawnBank(const Figure& figure, const std::vector<std::string>& rows) {
    BlockPicture picture{figure.width(), figure.height(), {}};
    for (const std::string& row : rows)
        for (char pen : row)
            picture.pens.push_back(Pen(std::stoi(std::string(1, pen), nullptr, 16)));
    return applied({}, setPicture({}, figure, picture));
}

std::size_t countOf(const BlockPicture& picture, Pen pen) {
    return std::count(picture.pens.begin(), picture.pens.end(), std::optional<Pen>(pen));
}

// Sprites 5 6 / 7 8 as one 16 x 32 picture: (13, 9) is pixel (5, 9) of sprite 6, (3, 20) pixel
// (3, 4) of sprite 7; a sprite alone is the figure of one sprite, its cells its pixels.
TEST(Figure, EachCellIsOnePixelOfOneSpriteAndBack) {
    const struct {
        Figure figure;
        int x, y;
        BankPixel place;
    } cases[] = {
        {Figure(5, Two_By_Two), 0, 0, {5, 0}},
        {Figure(5, Two_By_Two), 13, 9, {6, 9 * 8 + 5}},
        {Figure(5, Two_By_Two), 3, 20, {7, 4 * 8 + 3}},
        {Figure(5, Two_By_Two), 15, 31, {8, 127}},
        {Figure(1, {4, 4}), 31, 63, {16, 127}},
        {Figure(1, {4, 1}), 17, 2, {3, 2 * 8 + 1}},
        {Figure(1, {1, 3}), 6, 40, {3, 8 * 8 + 6}},
        {Figure(9), 6, 11, {9, 11 * 8 + 6}},
    };
    for (const auto& c : cases) {
        const int cell = at(c.figure, c.x, c.y);
        EXPECT_EQ(c.figure.place(cell), c.place) << c.x << ", " << c.y;
        EXPECT_EQ(c.figure.cellOf(c.place), cell) << c.x << ", " << c.y;
    }
    for (const Figure& figure : {Figure(1, {4, 4}), Figure(40, {3, 2}), Figure(2)})
        for (int cell = 0; cell < figure.cells(); ++cell)
            ASSERT_EQ(figure.cellOf(figure.place(cell)), cell) << cell;
    const Figure figure(5, Two_By_Two);
    for (const BankPixel outside : {BankPixel{4, 127}, BankPixel{9, 0}, BankPixel{5, 128}})
        EXPECT_FALSE(figure.cellOf(outside)) << outside.slot << " " << outside.pixel;
}

// A 2 x 2 figure from sprite 126: 126 127 / - -, the bank ending at sprite 127.
TEST(Figure, PlacesPastTheBanksEndHoldNoSprite) {
    const Figure figure(126, Two_By_Two);
    SpriteBank bank{};
    bank[127][0] = Pen(4);
    EXPECT_EQ(figure.heldSprites(), (std::vector<int>{126, 127}));
    EXPECT_EQ(penAt(bank, figure, at(figure, 8, 0)), Pen(4));
    EXPECT_FALSE(penAt(bank, figure, at(figure, 0, 16)));
    EXPECT_FALSE(penAt(bank, figure, at(figure, 15, 31)));

    // Writes below the bank's end are dropped; those across the edge land on their half.
    EXPECT_TRUE(setPens(bank, figure, {at(figure, 0, 16), at(figure, 15, 31)}, Pen(2)).empty());
    EXPECT_EQ(slotsOf(paintCells(bank, figure,
                                 lineCells(at(figure, 3, 10), at(figure, 3, 25),
                                           LineConstraint::Free, figure.grid()),
                                 Pen(2), false)),
              std::vector<int>{126});
    EXPECT_TRUE(floodFillCells(figurePicture(bank, figure), at(figure, 4, 20)).empty());
    EXPECT_TRUE(fillFigure(bank, figure, at(figure, 4, 20), Pen(2)).empty());
    // A fill of the empty top row reaches round sprite 127's pen, but not below the bank.
    const SpriteBank filled = applied(bank, fillFigure(bank, figure, 0, Pen(3)));
    EXPECT_EQ(countOf(figurePicture(filled, figure), Pen(3)), 2u * Sprite_Pixels - 1);
    // Shifted up, the bottom rows come from no sprite: they become empty.
    bank[126][0] = Pen(9);
    const SpriteBank up = applied(bank, shiftFigure(bank, figure, Shift::Up));
    EXPECT_FALSE(isUsed(up[126]) || isUsed(up[127]));
    const SpriteBank down = applied(bank, shiftFigure(bank, figure, Shift::Down));
    EXPECT_EQ(down[126][Sprite_Columns], Pen(9));
    EXPECT_EQ(down[127][Sprite_Columns], Pen(4));
}

// Sprites 1 2 / 3 4, a ring of pen 1 across every border between them:
//   rows  0-7   ................
//   row   8     ...1111111111...
//   rows  9-22  ...1........1...
//   row  23     ...1111111111...
//   rows 24-31  ................
const std::vector<std::string> Ring_Rows = [] {
    std::vector<std::string> rows(32, "0000000000000000");
    rows[8] = rows[23] = "0001111111111000";
    for (int y = 9; y <= 22; ++y)
        rows[y] = "0001000000001000";
    return rows;
}();

TEST(FigureTools, ALineOrARectangleCrossesTheSpritesOfAFrame) {
    const Figure figure(1, Two_By_Two);
    const struct {
        const char* name;
        std::vector<int> cells;
        std::vector<int> slots;
    } cases[] = {
        {"corner to corner",
         lineCells(0, figure.cells() - 1, LineConstraint::Free, figure.grid()),
         {1, 4}},
        {"across row 20",
         lineCells(at(figure, 0, 20), at(figure, 15, 20), LineConstraint::Free, figure.grid()),
         {3, 4}},
        {"straight, cut at the figure's edge",
         lineCells(at(figure, 5, 10), at(figure, 15, 31), LineConstraint::Straight, figure.grid()),
         {1, 2, 4}},
        {"rectangle",
         rectangleCells(at(figure, 2, 4), at(figure, 13, 27), RectangleStyle::Outline,
                        figure.grid()),
         {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const SpriteChanges changes = paintCells({}, figure, c.cells, Pen(6), false);
        EXPECT_EQ(slotsOf(changes), c.slots) << c.name;
        const BlockPicture painted = figurePicture(applied({}, changes), figure);
        EXPECT_EQ(countOf(painted, Pen(6)), c.cells.size()) << c.name;
        for (int cell : c.cells)
            EXPECT_EQ(painted.pens[cell], Pen(6)) << c.name << " " << cell;
    }
    // The straight diagonal stops at the right edge, at (15, 20), in sprite 4.
    EXPECT_EQ(
        lineCells(at(figure, 5, 10), at(figure, 15, 31), LineConstraint::Straight, figure.grid())
            .back(),
        at(figure, 15, 20));
    EXPECT_EQ(
        rectangleCells(at(figure, 2, 4), at(figure, 13, 27), RectangleStyle::Outline, figure.grid())
            .size(),
        2u * 12 + 2u * 22);
}

TEST(FigureTools, AFillFloodsAcrossTheFramesSpritesAndNeverOutOfIt) {
    const Figure figure(1, Two_By_Two);
    const SpriteBank bank = drawnBank(figure, Ring_Rows);
    const struct {
        int x, y;
        std::size_t cells;
        std::vector<int> slots;
    } cases[] = {
        {8, 16, 8u * 14, {1, 2, 3, 4}},           // inside the ring, from sprite 4's corner
        {0, 0, 512u - 48 - 8 * 14, {1, 2, 3, 4}}, // round the ring
        {3, 8, 48, {1, 2, 3, 4}},                 // the ring itself
    };
    for (const auto& c : cases) {
        const SpriteChanges changes = fillFigure(bank, figure, at(figure, c.x, c.y), Pen(5));
        EXPECT_EQ(slotsOf(changes), c.slots) << c.x << ", " << c.y;
        EXPECT_EQ(countOf(figurePicture(applied(bank, changes), figure), Pen(5)), c.cells)
            << c.x << ", " << c.y;
    }
    // An empty bank's frame 1 of 2 x 2 frames from sprite 1: sprites 5..8 only, not the empty
    // sprites of the frames before and after it.
    const SpriteChanges whole = fillFigure({}, Figure(5, Two_By_Two), 77, Pen(3));
    EXPECT_EQ(slotsOf(whole), (std::vector<int>{5, 6, 7, 8}));
    for (const SpriteChange& change : whole)
        EXPECT_EQ(std::count(change.after.begin(), change.after.end(), Pen(3)), Sprite_Pixels);
}

TEST(FigureTools, MirrorDrawingMirrorsAcrossTheFiguresMiddle) {
    const struct {
        Figure figure;
        int x, y;
        BankPixel painted, mirror;
    } cases[] = {
        // 16 wide: column 1 and column 14, in the sprite beside.
        {Figure(10, {2, 1}), 1, 3, {10, 3 * 8 + 1}, {11, 3 * 8 + 6}},
        {Figure(10, {2, 1}), 7, 0, {10, 7}, {11, 0}},
        {Figure(1, Two_By_Two), 9, 30, {4, 14 * 8 + 1}, {3, 14 * 8 + 6}},
        // 32 wide: column 2 and column 29; 24 wide: column 10 stays in the middle sprite.
        {Figure(1, {4, 1}), 2, 5, {1, 5 * 8 + 2}, {4, 5 * 8 + 5}},
        {Figure(1, {3, 1}), 10, 5, {2, 5 * 8 + 2}, {2, 5 * 8 + 5}},
        // One sprite: column c and 7 - c, as ever.
        {Figure(3), 2, 5, {3, 5 * 8 + 2}, {3, 5 * 8 + 5}},
    };
    for (const auto& c : cases) {
        const SpriteBank bank =
            applied({}, paintCells({}, c.figure, {at(c.figure, c.x, c.y)}, Pen(7), true));
        EXPECT_EQ(bank[c.painted.slot][c.painted.pixel], Pen(7)) << c.x << ", " << c.y;
        EXPECT_EQ(bank[c.mirror.slot][c.mirror.pixel], Pen(7)) << c.x << ", " << c.y;
        EXPECT_EQ(countOf(figurePicture(bank, c.figure), Pen(7)), 2u) << c.x << ", " << c.y;
    }
}

// Pen 3 at the figure's top-left corner (sprite 1), pen 9 at its bottom-right one (sprite 4).
TEST(FigureTools, ShiftsAndFlipsMoveTheWholeFigure) {
    const Figure figure(1, Two_By_Two);
    SpriteBank bank{};
    bank[1][0] = Pen(3);
    bank[4][Sprite_Pixels - 1] = Pen(9);
    const struct {
        const char* name;
        SpriteChanges changes;
        BankPixel three, nine;
    } cases[] = {
        {"left", shiftFigure(bank, figure, Shift::Left), {2, 7}, {4, 126}},
        {"right", shiftFigure(bank, figure, Shift::Right), {1, 1}, {3, 120}},
        {"up", shiftFigure(bank, figure, Shift::Up), {3, 120}, {4, 119}},
        {"down", shiftFigure(bank, figure, Shift::Down), {1, 8}, {2, 7}},
        {"rows", flipFigure(bank, figure, Flip::Rows), {3, 120}, {2, 7}},
        {"columns", flipFigure(bank, figure, Flip::Columns), {2, 7}, {3, 120}},
    };
    for (const auto& c : cases) {
        const SpriteBank moved = applied(bank, c.changes);
        EXPECT_EQ(moved[c.three.slot][c.three.pixel], Pen(3)) << c.name;
        EXPECT_EQ(moved[c.nine.slot][c.nine.pixel], Pen(9)) << c.name;
        EXPECT_EQ(countOf(figurePicture(moved, figure), Pen(0)), 512u - 2) << c.name;
    }

    // A full turn of 16 shifts, or a flip done twice, gives the figure back.
    SpriteBank turned = drawnBank(figure, Ring_Rows);
    turned[2][5] = Pen(12);
    const SpriteBank start = turned;
    for (int i = 0; i < figure.width(); ++i)
        turned = applied(turned, shiftFigure(turned, figure, Shift::Right));
    EXPECT_EQ(turned, start);
    for (Flip flip : {Flip::Rows, Flip::Columns}) {
        const SpriteBank once = applied(start, flipFigure(start, figure, flip));
        EXPECT_NE(once, start);
        EXPECT_EQ(applied(once, flipFigure(once, figure, flip)), start);
    }

    const SpriteBank cleared = applied(start, clearFigure(start, figure));
    EXPECT_FALSE(std::any_of(cleared.begin() + 1, cleared.begin() + 5, isUsed));
}

TEST(FigureTools, AFrameCopiedPastesIntoAnotherFrame) {
    SpriteEditor editor;
    const Figure frame(1, Two_By_Two), next(5, Two_By_Two);
    editor.setSprites(setPens(editor.spriteBank(), frame, {0, 16 * 31 + 15}, Pen(8)),
                      ChangeSide::After);
    editor.copyFigure(frame);
    EXPECT_TRUE(editor.pasteEnabled());
    editor.setSprites(pasteFigure(editor.spriteBank(), next, editor.clipboard()),
                      ChangeSide::After);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(editor.sprite(5 + k), editor.sprite(1 + k)) << k;

    // A frame's clip over one sprite pastes its top-left sprite; a sprite's into a frame, the
    // frame's top-left sprite.
    editor.selectSprite(20);
    editor.setSprites(pasteFigure(editor.spriteBank(), editor.currentFigure(), editor.clipboard()),
                      ChangeSide::After);
    EXPECT_EQ(editor.sprite(20), editor.sprite(1));
    editor.copyFigure(editor.currentFigure());
    const SpriteChanges paste =
        pasteFigure(editor.spriteBank(), Figure(9, Two_By_Two), editor.clipboard());
    EXPECT_EQ(slotsOf(paste), std::vector<int>{9});
}

// A stroke's moves make one step; undoing it puts every sprite it touched back.
TEST(FigureTools, AStrokesMovesFoldIntoOneStep) {
    SpriteEditor editor;
    const Figure figure(1, Two_By_Two);
    const auto move = [&](int from, int to, Pen pen) {
        const SpriteChanges changes =
            paintCells(editor.spriteBank(), figure,
                       lineCells(from, to, LineConstraint::Free, figure.grid()), pen, false);
        editor.setSprites(changes, ChangeSide::After);
        return changes;
    };
    SpriteChanges step = move(at(figure, 2, 2), at(figure, 12, 2), Pen(1));
    fold(step, move(at(figure, 12, 2), at(figure, 12, 20), Pen(1)));
    fold(step, move(at(figure, 12, 20), at(figure, 2, 20), Pen(1)));
    EXPECT_EQ(slotsOf(step), (std::vector<int>{1, 2, 4, 3}));
    const SpriteBank painted = editor.spriteBank();
    for (const SpriteChange& change : step)
        EXPECT_EQ(change.after, painted[change.slot]) << change.slot;
    editor.setSprites(step, ChangeSide::Before);
    EXPECT_FALSE(std::any_of(editor.spriteBank().begin(), editor.spriteBank().end(), isUsed));
    editor.setSprites(step, ChangeSide::After);
    EXPECT_EQ(editor.spriteBank(), painted);

    // Painted over with pen 0 again, sprite 3 (and all) is as it was: it leaves the step.
    fold(step, move(at(figure, 2, 20), at(figure, 12, 20), Pen(0)));
    fold(step, move(at(figure, 12, 20), at(figure, 12, 2), Pen(0)));
    fold(step, move(at(figure, 12, 2), at(figure, 2, 2), Pen(0)));
    EXPECT_TRUE(step.empty());
}

// walk: sprites 1-16, four frames of 2 x 2.
const Animation Walk{"walk", 1, Two_By_Two, Playback::Loop, {8, 8, 8, 8}};

TEST(AnimationFigures, TheFrameHoldingASpriteIsAlignedToTheFrames) {
    const std::vector<Animation> animations{Walk,
                                            {"turn", 13, {1, 1}, Playback::Loop, {4, 4, 4}},
                                            {"jump", 17, {2, 1}, Playback::BackAndForth, {5, 5}}};
    const struct {
        int sprite;
        std::string animation; // empty for none
        Figure figure;
    } cases[] = {
        {1, "walk", Figure(1, Two_By_Two)},   {10, "walk", Figure(9, Two_By_Two)},
        {16, "walk", Figure(13, Two_By_Two)}, {18, "jump", Figure(17, {2, 1})},
        {20, "jump", Figure(19, {2, 1})},     {21, "", Figure(21)},
    };
    for (const auto& c : cases) {
        const Animation* holding = animationHolding(animations, c.sprite);
        EXPECT_EQ(holding ? holding->name : "", c.animation) << c.sprite;
        EXPECT_EQ(figureHolding(holding, c.sprite), c.figure) << c.sprite;
    }
    EXPECT_EQ(figureHolding(&Walk, 17), Figure(17));
    EXPECT_EQ(figureHolding(nullptr, 10), Figure(10));
}

TEST(AnimationFigures, TheOnionSkinIsTheSamePlaceInTheFrameBefore) {
    const struct {
        const Animation* animation;
        Figure figure;
        OnionSide side;
        std::optional<Figure> onion;
        int distance = 1;
    } cases[] = {
        {&Walk, Figure(5, Two_By_Two), OnionSide::Previous, Figure(1, Two_By_Two)},
        {&Walk, Figure(13, Two_By_Two), OnionSide::Previous, Figure(9, Two_By_Two)},
        {&Walk, Figure(1, Two_By_Two), OnionSide::Previous, std::nullopt},
        {&Walk, Figure(9, Two_By_Two), OnionSide::Next, Figure(13, Two_By_Two)},
        {&Walk, Figure(13, Two_By_Two), OnionSide::Next, std::nullopt},
        // One sprite of a frame, drawn alone: the same sprite of the frame before.
        {&Walk, Figure(6), OnionSide::Previous, Figure(2)},
        {&Walk, Figure(3), OnionSide::Next, Figure(7)},
        // In no animation: the sprite before, as ever, none before sprite 1 or after 127.
        {nullptr, Figure(20), OnionSide::Previous, Figure(19)},
        {&Walk, Figure(17), OnionSide::Previous, Figure(16)},
        {nullptr, Figure(1), OnionSide::Previous, std::nullopt},
        {nullptr, Figure(127), OnionSide::Next, std::nullopt},
        // Layers further off: frames (or sprites) two and three away, none past an end.
        {&Walk, Figure(13, Two_By_Two), OnionSide::Previous, Figure(1, Two_By_Two), 3},
        {&Walk, Figure(9, Two_By_Two), OnionSide::Previous, std::nullopt, 3},
        {&Walk, Figure(1, Two_By_Two), OnionSide::Next, Figure(9, Two_By_Two), 2},
        {&Walk, Figure(7), OnionSide::Next, Figure(15), 2},
        {nullptr, Figure(20), OnionSide::Next, Figure(23), 3},
        {nullptr, Figure(2), OnionSide::Previous, std::nullopt, 2},
        {nullptr, Figure(125), OnionSide::Next, std::nullopt, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onionSkin(c.animation, c.figure, c.side, c.distance), c.onion)
            << c.figure.first() << " " << int(c.side) << " " << c.distance;
}

// Walk's frames A B C D (sprites 1-4, 5-8, 9-12, 13-16, each sprite's pixel 0 its own number,
// durations 1 2 3 4): a frame moved takes its sprites and its duration along.
TEST(AnimationFigures, AFrameMovedTakesItsSpritesAndDurationAlong) {
    SpriteBank bank{};
    for (int slot = 1; slot <= 20; ++slot)
        bank[slot][0] = Pen(slot % Pen::Count);
    Animation walk = Walk;
    walk.durations = {1, 2, 3, 4};
    const struct {
        int from, to;
        std::vector<int> order; // the old frame now at each place
    } cases[] = {
        {0, 2, {1, 2, 0, 3}}, {3, 0, {3, 0, 1, 2}}, {1, 2, {0, 2, 1, 3}},
        {2, 1, {0, 2, 1, 3}}, {0, 3, {1, 2, 3, 0}}, {2, 2, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        const auto move = moveFrame(bank, walk, c.from, c.to);
        ASSERT_TRUE(move);
        SpriteBank moved = bank;
        for (const SpriteChange& change : move->changes) {
            EXPECT_EQ(change.before, bank[change.slot]);
            EXPECT_NE(change.before, change.after); // only the sprites that change
            moved[change.slot] = change.after;
        }
        for (int place = 0; place < 4; ++place) {
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(moved[1 + 4 * place + k], bank[1 + 4 * c.order[place] + k]) << place;
            EXPECT_EQ(move->animation.durations[place], c.order[place] + 1) << place;
        }
        EXPECT_EQ(moved[17], bank[17]); // past the walk
        EXPECT_EQ(move->animation.first, walk.first);
    }
    EXPECT_FALSE(moveFrame(bank, walk, 4, 0));
    EXPECT_FALSE(moveFrame(bank, walk, 0, -1));
}

TEST(AnimationFigures, DuplicatingAFrameSaysWhatItOverwrites) {
    Animation walk = Walk;
    walk.durations = {8, 6};
    SpriteBank bank = drawnBank(frameFigure(walk, 0), Ring_Rows);
    bank[6][100] = Pen(2);
    bank[7][0] = Pen(0); // touched, still empty

    const auto copy = duplicateFrame(bank, walk, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->target, Figure(5, Two_By_Two));
    EXPECT_EQ(copy->overwritten, std::vector<int>{6});
    EXPECT_EQ(copy->animation, walk);
    const SpriteBank copied = applied(bank, copy->changes);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(copied[5 + k], bank[1 + k]) << k;

    // From the last frame: a frame more, of the default duration, into empty sprites.
    const auto grown = duplicateFrame(copied, walk, 1);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->target, Figure(9, Two_By_Two));
    EXPECT_TRUE(grown->overwritten.empty());
    EXPECT_EQ(grown->animation.durations, (std::vector<int>{8, 6, Default_Frame_Duration}));
    EXPECT_EQ(slotsOf(grown->changes), (std::vector<int>{9, 10, 11, 12}));

    // At the bank's end: 120-123 copies into 124-127, but 124-127 has nowhere to go.
    const Animation last{"last", 120, Two_By_Two, Playback::Loop, {10}};
    EXPECT_EQ(duplicateFrame(bank, last, 0)->target, Figure(124, Two_By_Two));
    EXPECT_FALSE(duplicateFrame(bank, {"end", 124, Two_By_Two, Playback::Loop, {10}}, 0));
    EXPECT_FALSE(duplicateFrame(bank, walk, 2));
    EXPECT_FALSE(duplicateFrame(bank, walk, -1));
}

TEST(AnimationFigures, AMosaicRepeatsTheFigure) {
    const Figure figure(1, {2, 1});
    SpriteBank bank{};
    bank[1][0] = Pen(1);
    bank[2][Sprite_Pixels - 1] = Pen(2);
    const BlockPicture tiles = tiled(figurePicture(bank, figure));
    ASSERT_EQ(tiles.width, 48);
    ASSERT_EQ(tiles.height, 48);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tiles.at(16 * i, 16 * j), Pen(1)) << i << " " << j;
            EXPECT_EQ(tiles.at(16 * i + 15, 16 * j + 15), Pen(2)) << i << " " << j;
        }
    EXPECT_EQ(countOf(tiles, Pen(0)), 48u * 48 - 18);
}

} // namespace
} // namespace quill
