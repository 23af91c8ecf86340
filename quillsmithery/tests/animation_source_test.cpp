#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_source.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sprites 5..12: two frames of a 2 x 2 figure, each pixel's pen telling its sprite, column
// and line apart (and pen 0 on some, for the masks).
SpriteBank figureBank() {
    SpriteBank bank{};
    for (int sprite = 5; sprite <= 12; ++sprite)
        for (int p = 0; p < Sprite_Pixels; ++p)
            bank[sprite][p] = Pen((sprite + p + p / Sprite_Columns) % Pen::Count);
    return bank;
}

const Animation Walk{"walk", 5, {2, 2}, Playback::Loop, {8, 12}};

// The bytes of one sprite as the plain sources give them.
Bytes spriteBytes(const SpriteBank& bank, int sprite, SpriteMasks masks) {
    for (const cpc::ByteBlock& block : spriteSourceBlocks(bank, cpc::Default_Inks, masks))
        if (block.name == "sprite_" + std::to_string(sprite)) return block.bytes;
    return {};
}

// frame 1 = 9 10    each of its 32 lines: 4 bytes of the left sprite's line, then 4 of the
//           11 12   right one's (8 and 8 with masks)
TEST(AnimationSource, AFramesSpriteIsItsSpritesLineByLine) {
    const SpriteBank bank = figureBank();
    for (const SpriteMasks masks : {SpriteMasks::Without, SpriteMasks::Interleaved}) {
        const std::size_t line = masks == SpriteMasks::Interleaved ? 8 : 4;
        for (int frame = 0; frame < 2; ++frame) {
            Bytes composed;
            for (int y = 0; y < 2 * Sprite_Rows; ++y)
                for (int across = 0; across < 2; ++across) {
                    const int sprite = 5 + 4 * frame + (y / Sprite_Rows) * 2 + across;
                    const Bytes bytes = spriteBytes(bank, sprite, masks);
                    const auto start = bytes.begin() + (y % Sprite_Rows) * line;
                    composed.insert(composed.end(), start, start + line);
                }
            EXPECT_EQ(frameBytes(bank, Walk, frame, masks), composed) << frame;
        }
    }
}

TEST(AnimationSource, EachAnimationsFramesThenItsTablesThenTheInks) {
    const SpriteBank bank = figureBank();
    const Animation coin{"coin", 12, {1, 1}, Playback::BackAndForth, {3}};
    const std::vector<Animation> animations{Walk, coin};
    const auto blocks =
        animationSourceBlocks(bank, cpc::Default_Inks, animations, SpriteMasks::Without);
    std::vector<std::string> names;
    for (const cpc::ByteBlock& block : blocks)
        names.push_back(block.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "walk_0", "walk_1", "walk_frames", "walk_durations", "walk_count",
                         "walk_mode", "walk_width", "walk_height", "coin_0", "coin_frames",
                         "coin_durations", "coin_count", "coin_mode", "coin_width", "coin_height",
                         "inks_firmware", "inks_gate_array"}));
    EXPECT_EQ(blocks[2].addresses, (std::vector<std::string>{"walk_0", "walk_1"}));
    EXPECT_EQ(blocks[3].bytes, (Bytes{8, 12}));
    EXPECT_EQ(blocks[4].constant, 2);
    EXPECT_EQ(blocks[8].bytes, spriteBytes(bank, 12, SpriteMasks::Without));

    // The binary: the same frames one after the other, behind a header loading them at &6000.
    const auto file =
        animationBinaryFile(bank, animations, SpriteMasks::Interleaved, Animation_Binary_Name);
    ASSERT_EQ(file.size(), 128u + (2 * 4 + 1) * 2 * Sprite_Bytes);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 12), "ANIM    BIN");
    EXPECT_EQ(file[21] | file[22] << 8, 0x6000);
    Bytes frames;
    for (const auto& [animation, frame] : {std::pair{Walk, 0}, {Walk, 1}, {coin, 0}}) {
        const Bytes bytes = frameBytes(bank, animation, frame, SpriteMasks::Interleaved);
        frames.insert(frames.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(Bytes(file.begin() + 128, file.end()), frames);
}

// The plain sources' table lists the used sprites in SPRITE.BIN's order, by their slots' labels.
TEST(AnimationSource, SpriteTableFollowsSpriteBin) {
    SpriteBank bank{};
    bank[11][0] = Pen(1);
    bank[3][5] = Pen(2);
    const auto blocks = spriteSourceBlocks(bank, cpc::Default_Inks, SpriteMasks::Without);
    ASSERT_EQ(blocks.size(), 8u); // then sprite_width and sprite_height
    EXPECT_EQ(blocks[4].name, "sprites");
    EXPECT_EQ(blocks[4].addresses, (std::vector<std::string>{"sprite_3", "sprite_11"}));
    EXPECT_EQ(blocks[5].name, "sprite_count");
    EXPECT_EQ(blocks[5].constant, 2);

    const auto empty = spriteSourceBlocks({}, cpc::Default_Inks, SpriteMasks::Without);
    ASSERT_EQ(empty.size(), 5u); // the inks, a count of 0 with no table to name nothing, the size
    EXPECT_EQ(empty[2].constant, 0);
}

} // namespace
} // namespace quill
