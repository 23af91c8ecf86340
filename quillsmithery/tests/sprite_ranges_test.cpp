#include "lettered_bank.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_ranges.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace quill {
namespace {

SpriteBank applied(SpriteBank bank, const SpriteChanges& changes) {
    for (const SpriteChange& change : changes) {
        EXPECT_EQ(bank[change.slot], change.before) << change.slot;
        bank[change.slot] = change.after;
    }
    return bank;
}

// What goes out of the bank, the bank file and SPRITE.BIN, is the bytes of the bank expected.
void expectBytesOf(const SpriteBank& bank, const SpriteBank& expected, const std::string& name) {
    EXPECT_EQ(saveSpriteBank(bank, cpc::Default_Inks), saveSpriteBank(expected, cpc::Default_Inks))
        << name;
    EXPECT_EQ(spriteBinary(bank), spriteBinary(expected)) << name;
}

Animation walk(int first, BlockShape shape, std::vector<int> durations) {
    return {"walk", first, shape, Playback::Loop, std::move(durations)};
}

TEST(SpriteRanges, InsertDeleteAndMoveReorderTheBankAndItsAnimations) {
    using Reorder = std::function<BankReorder(const SpriteBank&, const std::vector<Animation>&)>;
    const auto inserting = [](int at) -> Reorder {
        return [at](const auto& bank, const auto& animations) {
            return insertSprite(bank, animations, at);
        };
    };
    const auto deleting = [](std::vector<int> sprites) -> Reorder {
        return [sprites](const auto& bank, const auto& animations) {
            return deleteSprites(bank, animations, sprites);
        };
    };
    const auto moving = [](std::vector<int> sprites, int to) -> Reorder {
        return [sprites, to](const auto& bank, const auto& animations) {
            return moveSprites(bank, animations, sprites, to);
        };
    };
    const struct {
        const char* name;
        int first;
        std::string before;
        Reorder reorder;
        std::string after;
        std::vector<Animation> animations;
        std::vector<Animation> animationsAfter;
        bool losesSprite = false;
    } cases[] = {
        // An animation split by the insertion keeps its first sprite and its frames.
        {"insert inside",
         1,
         "ABCDEF",
         inserting(3),
         "AB.CDEF",
         {walk(2, {}, {1, 2, 3, 4}), walk(4, {}, {5, 6})},
         {walk(2, {}, {1, 2, 3, 4}), walk(5, {}, {5, 6})}},
        {"insert before all",
         1,
         "ABC",
         inserting(1),
         ".ABC",
         {walk(1, {2, 1}, {7})},
         {walk(2, {2, 1}, {7})}},
        // Sprite 127 falls off; the last frame, past it, goes.
        {"insert pushes 127 out",
         120,
         "ABCDEFGH",
         inserting(122),
         "AB.CDEFG",
         {walk(126, {}, {1, 2})},
         {walk(127, {}, {1})},
         true},
        {"insert pushes an empty 127 out", 120, "ABCDEFG.", inserting(120), ".ABCDEFG", {}, {}},
        {"delete a frame",
         1,
         "ABCDEF",
         deleting({2}),
         "ACDEF",
         {walk(1, {}, {1, 2, 3, 4})},
         {walk(1, {}, {1, 3, 4})}},
        {"delete the first frame of a wide walk",
         1,
         "ABCDEF",
         deleting({1, 2}),
         "CDEF",
         {walk(1, {2, 1}, {5, 6, 7})},
         {walk(1, {2, 1}, {6, 7})}},
        // Half a frame gone: the frames read what closes up into them.
        {"delete half a frame",
         5,
         "ABCD",
         deleting({6}),
         "ACD",
         {walk(5, {2, 1}, {1, 2})},
         {walk(5, {2, 1}, {1, 2})}},
        {"delete a whole animation",
         3,
         "ABCDEF",
         deleting({3, 4, 5, 6}),
         "EF",
         {walk(3, {}, {1, 2, 3, 4}), walk(7, {}, {9})},
         {walk(3, {}, {9})}},
        {"delete the last sprite", 126, "AB", deleting({127}), "A", {}, {}},
        {"move one down",
         1,
         "ABCDEF",
         moving({2}, 5),
         "ACDEBF",
         {walk(2, {}, {3})},
         {walk(5, {}, {3})}},
        {"move one up", 1, "ABCDEF", moving({5}, 2), "AEBCDF", {}, {}},
        {"move a range down", 1, "ABCDEF", moving({2, 3}, 5), "ADEFBC", {}, {}},
        {"move sprites chosen apart", 1, "ABCDEF", moving({3, 6}, 1), "CFABDE", {}, {}},
        {"move a whole frame with its animation",
         1,
         "ABCDE",
         moving({1, 2, 3, 4}, 10),
         "E........ABCD",
         {walk(1, {2, 2}, {4})},
         {walk(10, {2, 2}, {4})}},
        // Frames reordered inside their animation: it stays as it is.
        {"move a frame inside its walk",
         1,
         "ABCD",
         moving({4}, 2),
         "ADBC",
         {walk(1, {}, {1, 2, 3, 4})},
         {walk(1, {}, {1, 2, 3, 4})}},
        {"move past the end stops at 127", 120, "ABCDEFGH", moving({120}, 200), "BCDEFGHA", {}, {}},
    };
    for (const auto& c : cases) {
        const SpriteBank bank = bankOf(c.first, c.before);
        const BankReorder reorder = c.reorder(bank, c.animations);
        expectBytesOf(applied(bank, reorder.changes), bankOf(c.first, c.after), c.name);
        EXPECT_EQ(reorder.animations, c.animationsAfter) << c.name;
        EXPECT_EQ(reorder.losesSprite, c.losesSprite) << c.name;
        // Undone, the changes give the bank back byte for byte.
        SpriteBank undone = applied(bank, reorder.changes);
        for (const SpriteChange& change : reorder.changes)
            undone[change.slot] = change.before;
        expectBytesOf(undone, bank, c.name);
    }
}

TEST(SpriteRanges, EachSpriteGoesWhereTheMoveSays) {
    const BankReorder move = moveSprites({}, {}, {2, 3}, 5);
    // 1 4 5 6 2 3 7 ...
    for (const auto& [from, to] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 5}, {3, 6}, {4, 2}, {6, 4}, {7, 7}})
        EXPECT_EQ(move.places[from], to) << from;
    const BankReorder removal = deleteSprites({}, {}, {2});
    EXPECT_EQ(removal.places[2], BankReorder::Gone);
    EXPECT_EQ(removal.places[3], 2);
    EXPECT_EQ(insertSprite({}, {}, 3).places[Last_Editable_Sprite], BankReorder::Gone);
}

TEST(SpriteRanges, ACopiedRangePastesFromASpriteOnAndSaysWhatItOverwrites) {
    const struct {
        const char* name;
        int first;
        std::string before;
        std::vector<int> copied;
        int to;
        std::string after;
        std::vector<int> overwritten;
    } cases[] = {
        {"into empty sprites", 1, "ABC.....", {1, 2, 3}, 5, "ABC.ABC.", {}},
        {"over a sprite", 1, "ABC.X...", {1, 2, 3}, 4, "ABCABC..", {5}},
        {"sprites chosen apart close up", 1, "A.B.....", {1, 3}, 6, "A.B..AB.", {}},
        {"over itself", 1, "ABC", {1, 2, 3}, 2, "AABC", {2, 3}},
        {"stops at 127", 124, "ABC.", {124, 125, 126}, 126, "ABAB", {126}},
    };
    for (const auto& c : cases) {
        const SpriteBank bank = bankOf(c.first, c.before);
        const SpritesPaste paste = pasteSprites(bank, c.to, copySprites(bank, c.copied));
        expectBytesOf(applied(bank, paste.changes), bankOf(c.first, c.after), c.name);
        EXPECT_EQ(paste.overwritten, c.overwritten) << c.name;
    }
}

TEST(SpriteRanges, ClearFlipAndShiftActOnEverySpriteChosenAlone) {
    const SpriteBank bank = bankOf(1, "ABCD");
    expectBytesOf(applied(bank, clearSprites(bank, {1, 3})), bankOf(1, ".B.D"), "clear");
    // Pixels 0 and 1 of the top row: upside down they end on the bottom row (120, 121); shifted
    // left, pixel 0 comes back at the row's end (7) and pixel 1 takes its place.
    const struct {
        const char* name;
        SpriteChanges changes;
        int pixel;
        int from;
    } cases[] = {
        {"flip rows", flipSprites(bank, {2, 4}, Flip::Rows), 120, 0},
        {"flip columns", flipSprites(bank, {2, 4}, Flip::Columns), 7, 0},
        {"shift left", shiftSprites(bank, {2, 4}, Shift::Left), 7, 0},
        {"shift down", shiftSprites(bank, {2, 4}, Shift::Down), 8, 0},
    };
    for (const auto& c : cases) {
        const SpriteBank after = applied(bank, c.changes);
        for (int sprite : {2, 4})
            EXPECT_EQ(after[sprite][c.pixel], bank[sprite][c.from]) << c.name << " " << sprite;
        for (int sprite : {1, 3})
            EXPECT_EQ(after[sprite], bank[sprite]) << c.name << " " << sprite;
    }
}

} // namespace
} // namespace quill
