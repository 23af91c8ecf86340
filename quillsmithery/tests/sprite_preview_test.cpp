#include "quillsmithery/model/sprite_preview.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quill {
namespace {

// Every sprite s has pen (s mod 16) in its top-left pixel and pen 15 in its bottom-right one, the
// rest pen 0, so a block's corners tell which sprite lies where.
SpriteBank numberedBank() {
    SpriteBank bank{};
    for (int s = 0; s < Bank_Slots; ++s) {
        bank[s][0] = Pen(s % 16);
        bank[s][Sprite_Pixels - 1] = Pen(15);
    }
    return bank;
}

TEST(SpritePreview, ABlockPlacesItsSpritesRowByRow) {
    const SpriteBank bank = numberedBank();
    const struct {
        int first;
        BlockShape shape;
        // The sprite expected at each place of the block, row by row; 0 for none.
        std::vector<int> sprites;
    } cases[] = {
        {3, {1, 1}, {3}},
        {1, {2, 1}, {1, 2}},       // a 16 x 16 figure
        {1, {1, 2}, {1, 2}},       // two sprites stacked
        {5, {2, 2}, {5, 6, 7, 8}}, // a 16 x 32 figure
        {2, {4, 2}, {2, 3, 4, 5, 6, 7, 8, 9}},
        {126, {2, 2}, {126, 127, 0, 0}}, // the bank ends at sprite 127
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "first " << c.first << ", " << c.shape.across << " x " << c.shape.down);
        const BlockPicture picture = composeBlock(bank, c.first, c.shape);
        ASSERT_EQ(picture.width, 8 * c.shape.across);
        ASSERT_EQ(picture.height, 16 * c.shape.down);
        for (int k = 0; k < c.shape.sprites(); ++k) {
            const int left = 8 * (k % c.shape.across), top = 16 * (k / c.shape.across);
            const auto topLeft = picture.at(left, top);
            const auto bottomRight = picture.at(left + 7, top + 15);
            if (c.sprites[k] == 0) {
                EXPECT_FALSE(topLeft) << "place " << k;
                EXPECT_FALSE(bottomRight) << "place " << k;
                continue;
            }
            EXPECT_EQ(topLeft, Pen(c.sprites[k] % 16)) << "place " << k;
            EXPECT_EQ(bottomRight, Pen(15)) << "place " << k;
            EXPECT_EQ(picture.at(left + 1, top), Pen(0)) << "place " << k;
        }
    }
}

// A pixel keeps its column and row inside its sprite: (column 5, row 9) of the second sprite of a
// 2 x 1 block is (13, 9) of the picture.
TEST(SpritePreview, APixelKeepsItsPlaceInsideItsSprite) {
    SpriteBank bank{};
    bank[8][9 * 8 + 5] = Pen(4);
    const BlockPicture picture = composeBlock(bank, 7, {2, 1});
    EXPECT_EQ(picture.at(13, 9), Pen(4));
    EXPECT_EQ(std::count(picture.pens.begin(), picture.pens.end(), std::optional<Pen>(Pen(4))), 1);
}

TEST(SpritePreview, AnimationFramesLoopOrGoBackAndForth) {
    const struct {
        SpriteRun animation;
        std::vector<int> firstSprites; // of ticks 0, 1, 2, ...
    } cases[] = {
        {{1, 4, {1, 1}, Playback::Loop}, {1, 2, 3, 4, 1, 2, 3, 4, 1}},
        {{1, 4, {1, 1}, Playback::BackAndForth}, {1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3}},
        {{10, 11, {1, 1}, Playback::BackAndForth}, {10, 11, 10, 11}},
        // Blocks of 2 x 1 step by two sprites; 7 and 8 would run past the last sprite.
        {{1, 7, {2, 1}, Playback::Loop}, {1, 3, 5, 1, 3}},
        {{1, 8, {2, 2}, Playback::BackAndForth}, {1, 5, 1, 5}},
        // One frame: a single sprite, a range shorter than a block, a last before the first.
        {{6, 6, {1, 1}, Playback::BackAndForth}, {6, 6, 6}},
        {{1, 3, {2, 2}, Playback::Loop}, {1, 1}},
        {{9, 2, {1, 1}, Playback::Loop}, {9, 9}},
    };
    for (const auto& c : cases) {
        const SpriteRun& a = c.animation;
        SCOPED_TRACE(testing::Message()
                     << a.first << ".." << a.last << " by " << a.shape.sprites()
                     << (a.playback == Playback::Loop ? " loop" : " back and forth"));
        for (std::size_t tick = 0; tick < c.firstSprites.size(); ++tick)
            EXPECT_EQ(frameFirstSprite(a, static_cast<int>(tick)), c.firstSprites[tick])
                << "tick " << tick;
    }
}

} // namespace
} // namespace quill
