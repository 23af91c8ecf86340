#include "quillsmithery/model/pen_maps.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace quill {
namespace {

SpriteBank applied(SpriteBank bank, const SpriteChanges& changes) {
    for (const SpriteChange& change : changes)
        bank[change.slot] = change.after;
    return bank;
}

// Pens 0, 1, 2, 0, 1, 2... in every slot, slot 0 and the last one too.
SpriteBank stripedBank() {
    SpriteBank bank{};
    for (Sprite& sprite : bank)
        for (int p = 0; p < Sprite_Pixels; ++p)
            sprite[p] = Pen(p % 3);
    return bank;
}

// Pen 1 becomes pen 5 where `inScope(slot, column, row)` says, and nowhere else.
TEST(PenMaps, ReplacePenChangesOnlyItsScope) {
    const SpriteBank bank = stripedBank();
    const Pen from(1), to(5);
    const struct {
        const char* name;
        std::function<SpriteChanges()> replace;
        std::function<bool(int, int, int)> inScope;
    } cases[] = {
        {"sprites 2 and 4",
         [&] {
             return replacePen(bank, {2, 4}, from, to);
         },
         [](int slot, int, int) { return slot == 2 || slot == 4; }},
        {"slot 0 is never changed",
         [&] {
             return replacePen(bank, {0, 3}, from, to);
         },
         [](int slot, int, int) { return slot == 3; }},
        // Figure of sprites 1 and 2 side by side: columns 6..9 of rows 2..4 straddle them.
        {"region across two sprites",
         [&] {
             return replacePen(bank, Figure(1, {2, 1}), {6, 2, 4, 3}, from, to);
         },
         [](int slot, int x, int y) {
             const int figureX = x + (slot == 2 ? Sprite_Columns : 0);
             return (slot == 1 || slot == 2) && figureX >= 6 && figureX < 10 && y >= 2 && y < 5;
         }},
        {"region past the figure's edges",
         [&] {
             return replacePen(bank, Figure(7), {-3, -3, 50, 50}, from, to);
         },
         [](int slot, int, int) { return slot == 7; }},
        // Sprite 128 cannot be edited: its half of the figure takes nothing.
        {"region past the last editable sprite",
         [&] {
             return replacePen(bank, Figure(127, {2, 1}), {0, 0, 16, 16}, from, to);
         },
         [](int slot, int, int) { return slot == 127; }},
        {"a pen onto itself", [&] { return replacePen(bank, editableSprites(), from, from); },
         [](int, int, int) { return false; }},
    };
    for (const auto& c : cases) {
        const SpriteBank after = applied(bank, c.replace());
        for (int slot = 0; slot < Bank_Slots; ++slot)
            for (int p = 0; p < Sprite_Pixels; ++p) {
                const bool replaced = bank[slot][p] == from &&
                                      c.inScope(slot, p % Sprite_Columns, p / Sprite_Columns);
                ASSERT_EQ(after[slot][p], replaced ? to : bank[slot][p])
                    << c.name << ": sprite " << slot << " pixel " << p;
            }
    }
}

// Every pen somewhere, in a different order in each sprite.
SpriteBank everyPenBank() {
    SpriteBank bank{};
    for (int slot = 0; slot < Bank_Slots; ++slot)
        for (int p = 0; p < Sprite_Pixels; ++p)
            bank[slot][p] = Pen((p * 7 + slot) % Pen::Count);
    return bank;
}

std::vector<FirmwareColor> shownColors(const SpriteBank& bank, const Palette& palette,
                                       const std::vector<int>& sprites = editableSprites()) {
    std::vector<FirmwareColor> colors;
    for (int slot : sprites)
        for (Pen pen : bank[slot])
            colors.push_back(palette[pen.number()]);
    return colors;
}

TEST(PenMaps, SwappedPensShowTheSameColours) {
    const SpriteBank bank = everyPenBank();
    const Palette palette = cpc::Default_Inks;
    for (const auto& [a, b] : {std::pair{3, 9}, {0, 15}, {15, 0}, {1, 14}}) {
        const PenRemap swap = swapPens(bank, palette, Pen(a), Pen(b));
        const SpriteBank after = applied(bank, swap.changes);
        EXPECT_EQ(shownColors(after, swap.palette), shownColors(bank, palette)) << a << " " << b;
        EXPECT_EQ(swap.palette[a], palette[b]);
        EXPECT_EQ(swap.palette[b], palette[a]);
        EXPECT_EQ(after[0], bank[0]) << "slot 0 goes back out as it came";
        for (int slot : editableSprites())
            for (int p = 0; p < Sprite_Pixels; ++p) {
                const int pen = bank[slot][p].number();
                ASSERT_EQ(after[slot][p].number(), pen == a ? b : pen == b ? a : pen);
            }
    }
    const PenRemap same = swapPens(bank, palette, Pen(4), Pen(4));
    EXPECT_TRUE(same.changes.empty());
    EXPECT_EQ(same.palette, palette);
}

// The inks of pens 1..15 moved to other pens among them: the sprites take the pens that now hold
// their colours.
TEST(PenMaps, KeepingColoursOntoTheSameInksShowsTheSameSprites) {
    SpriteBank bank = everyPenBank();
    bank[20] = {}; // an empty sprite stays so
    std::vector<int> used = editableSprites();
    std::erase(used, 20);
    const Palette before = cpc::Default_Inks; // colour 24 on pens 1 and 14
    const auto rotated = [](int pen, int rotation) { return 1 + (pen - 1 + rotation) % 15; };
    for (int rotation : {1, 5, 14}) {
        Palette after;
        after[0] = before[0];
        for (int pen = 1; pen < Pen::Count; ++pen)
            after[rotated(pen, rotation)] = before[pen];
        const PenRemap remap = keepColors(bank, before, after);
        const SpriteBank remapped = applied(bank, remap.changes);
        EXPECT_EQ(remap.palette, after);
        EXPECT_EQ(remap.inexactPens, 0) << rotation;
        EXPECT_EQ(shownColors(remapped, after, used), shownColors(bank, before, used)) << rotation;
        EXPECT_EQ(remapped[2][0], Pen(rotated(2, rotation))) << rotation;
        EXPECT_EQ(remapped[20], Sprite{}) << rotation;
        EXPECT_EQ(remapped[0], bank[0]) << rotation;
    }
}

TEST(PenMaps, KeepingColoursTakesTheNearestInks) {
    Palette before;
    before.fill(FirmwareColor(13)); // grey on pens 6..15, which no sprite uses
    const int beforeInks[] = {0, 26, 6, 18, 13, 20};
    for (int pen = 0; pen < 6; ++pen)
        before[pen] = FirmwareColor(beforeInks[pen]);
    Palette after;
    after.fill(FirmwareColor(25)); // pastel yellow
    const int afterInks[] = {25, 3, 0, 9, 13, 1, 13, 20, 20, 26};
    for (int pen = 0; pen < 10; ++pen)
        after[pen] = FirmwareColor(afterInks[pen]);

    SpriteBank bank{};
    for (int p = 0; p < Sprite_Pixels; ++p)
        bank[5][p] = Pen(p % 6);
    const struct {
        int pen;
        int becomes;
        const char* why;
    } expected[] = {
        {0, 0, "pen 0 stays, though black is on pen 2"},
        {1, 9, "white is there"},
        {2, 1, "bright red: dark red"},
        {3, 3, "bright green: dark green"},
        {4, 4, "grey on pens 4 and 6: the pen itself"},
        {5, 7, "bright cyan on pens 7 and 8: the lowest"},
    };
    const PenRemap remap = keepColors(bank, before, after);
    const SpriteBank remapped = applied(bank, remap.changes);
    for (const auto& e : expected)
        EXPECT_EQ(remapped[5][e.pen], Pen(e.becomes)) << e.why;
    EXPECT_EQ(remap.inexactPens, 2); // the two reds and greens; the unused grey pens not counted
    ASSERT_EQ(remap.changes.size(), 1u);
}

// Pen 0 is the masked outputs' transparent pen: it keeps its number whatever its ink, and is no
// other pen's nearest, even where it holds that pen's very colour. The pens left to share one
// new pen are listed as merges.
TEST(PenMaps, KeepingColoursLeavesPenZeroAndListsTheMerges) {
    const auto inks = [](std::initializer_list<std::pair<int, int>> penColors) {
        Palette palette;
        palette.fill(FirmwareColor(13)); // grey where a case says nothing
        for (const auto& [pen, color] : penColors)
            palette[pen] = FirmwareColor(color);
        return palette;
    };
    const struct {
        const char* name;
        std::vector<int> pens; // sprite 3's pixels, round and round
        Palette before, after;
        std::map<int, int> becomes;
        std::vector<PenMerge> merges;
        int inexact;
    } cases[] = {
        // The background's blue moves to pen 6: pen 0 stays, and the bright blue legs take pen 6
        // alone, so nothing merges.
        {"blue background, black pen 0",
         {0, 2, 1},
         inks({{0, 1}, {1, 24}, {2, 2}}),
         inks({{0, 0}, {1, 24}, {6, 1}}),
         {{0, 0}, {1, 1}, {2, 6}},
         {},
         1},
        // Black is on pen 0 alone: pen 4 takes the nearest of the others, the lowest grey.
        {"pen 0's new ink is another pen's colour",
         {0, 5, 4},
         inks({{0, 26}, {4, 0}, {5, 3}}),
         inks({{0, 0}, {4, 26}, {9, 6}}),
         {{0, 0}, {4, 1}, {5, 9}},
         {},
         2},
        {"two merges, one of three pens",
         {0, 1, 2, 3, 5, 9, 11},
         inks({{0, 0}, {1, 6}, {2, 2}, {3, 3}, {5, 15}, {9, 11}, {11, 26}}),
         inks({{0, 0}, {4, 6}, {6, 1}, {11, 26}}),
         {{0, 0}, {1, 4}, {2, 6}, {3, 4}, {5, 4}, {9, 6}, {11, 11}},
         {{{Pen(1), Pen(3), Pen(5)}, Pen(4)}, {{Pen(2), Pen(9)}, Pen(6)}},
         4},
    };
    for (const auto& c : cases) {
        SpriteBank bank{};
        for (int p = 0; p < Sprite_Pixels; ++p)
            bank[3][p] = Pen(c.pens[p % c.pens.size()]);
        const PenRemap remap = keepColors(bank, c.before, c.after);
        const SpriteBank remapped = applied(bank, remap.changes);
        for (int p = 0; p < Sprite_Pixels; ++p)
            ASSERT_EQ(remapped[3][p], Pen(c.becomes.at(bank[3][p].number())))
                << c.name << ": pen " << bank[3][p].number();
        EXPECT_EQ(remap.merges, c.merges) << c.name;
        EXPECT_EQ(remap.inexactPens, c.inexact) << c.name;
    }
}

} // namespace
} // namespace quill
