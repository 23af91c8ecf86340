#include "quillsmithery/model/pen_maps.h"

#include <functional>
#include <gtest/gtest.h>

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

std::vector<HardwareColor> shownColors(const SpriteBank& bank, const Palette& palette,
                                       const std::vector<int>& sprites = editableSprites()) {
    std::vector<HardwareColor> colors;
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

// The inks moved to other pens: the sprites take the pens that now hold their colours.
TEST(PenMaps, KeepingColoursOntoTheSameInksShowsTheSameSprites) {
    SpriteBank bank = everyPenBank();
    bank[20] = {}; // an empty sprite stays so, though pen 0's ink moves
    std::vector<int> used = editableSprites();
    std::erase(used, 20);
    const Palette before = cpc::Default_Inks; // colour 24 on pens 1 and 14
    for (int rotation : {1, 5, 15}) {
        Palette after;
        for (int pen = 0; pen < Pen::Count; ++pen)
            after[(pen + rotation) % Pen::Count] = before[pen];
        const PenRemap remap = keepColors(bank, before, after);
        const SpriteBank remapped = applied(bank, remap.changes);
        EXPECT_EQ(remap.palette, after);
        EXPECT_EQ(remap.inexactPens, 0) << rotation;
        EXPECT_EQ(shownColors(remapped, after, used), shownColors(bank, before, used)) << rotation;
        EXPECT_EQ(remapped[2][0], Pen((2 + rotation) % Pen::Count)) << rotation;
        EXPECT_EQ(remapped[20], Sprite{}) << rotation;
        EXPECT_EQ(remapped[0], bank[0]) << rotation;
    }
}

TEST(PenMaps, KeepingColoursTakesTheNearestInks) {
    Palette before;
    before.fill(HardwareColor(13)); // grey on pens 6..15, which no sprite uses
    const int beforeInks[] = {0, 26, 6, 18, 13, 20};
    for (int pen = 0; pen < 6; ++pen)
        before[pen] = HardwareColor(beforeInks[pen]);
    Palette after;
    after.fill(HardwareColor(25)); // pastel yellow
    const int afterInks[] = {25, 3, 0, 9, 13, 1, 13, 20, 20, 26};
    for (int pen = 0; pen < 10; ++pen)
        after[pen] = HardwareColor(afterInks[pen]);

    SpriteBank bank{};
    for (int p = 0; p < Sprite_Pixels; ++p)
        bank[5][p] = Pen(p % 6);
    const struct {
        int pen;
        int becomes;
        const char* why;
    } expected[] = {
        {0, 2, "black is there"},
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

} // namespace
} // namespace quill
