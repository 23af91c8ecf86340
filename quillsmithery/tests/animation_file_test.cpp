#include "quillsmithery/model/animation_file.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Animation animation(std::string name, int first, BlockShape shape, Playback playback,
                    std::vector<int> durations) {
    return {std::move(name), first, shape, playback, std::move(durations)};
}

TEST(AnimationFile, WrittenTextReadsBackTheSame) {
    const std::vector<Animation> cases[] = {
        {},
        {animation("walk", 1, {2, 2}, Playback::Loop, {8, 8, 8, 8})},
        {animation("Hero_Run2", 17, {1, 4}, Playback::BackAndForth, {1, 255, 10}),
         animation("coin", 127, {1, 1}, Playback::Loop, {3}),
         // the largest figure, its last frame ending on sprite 127
         animation("boss", 96, {4, 4}, Playback::Loop, {50, 50})},
    };
    for (const auto& animations : cases) {
        const std::string text = writeAnimationFile(animations);
        const AnimationFile read = readAnimationFile(bytesOf(text));
        EXPECT_EQ(read.animations, animations) << text;
        EXPECT_TRUE(read.skipped.empty()) << text;
    }
    EXPECT_EQ(writeAnimationFile(cases[1]), "walk 1 2x2 loop 8,8,8,8\n");
}

// A hand-written file: a byte order mark, CR LF, tabs and runs of blanks, comments after a
// line, an upper-case X.
TEST(AnimationFile, ReadsWhatAnEditorMayWrite) {
    const AnimationFile read = readAnimationFile(bytesOf("\xEF\xBB\xBF# heroes\r\n"
                                                         "\r\n"
                                                         "  walk\t1   2X2 loop 8,8 # two frames\r\n"
                                                         "jump 9 1x1 pingpong 5"));
    EXPECT_TRUE(read.skipped.empty());
    EXPECT_EQ(read.animations,
              (std::vector{animation("walk", 1, {2, 2}, Playback::Loop, {8, 8}),
                           animation("jump", 9, {1, 1}, Playback::BackAndForth, {5})}));
}

// Every kind of bad line is passed over with its number and why; the lines around it are read.
TEST(AnimationFile, BadLinesArePassedOverWithTheirReason) {
    const std::string longLine = "long 1 1x1 loop 1" + std::string(Animation_Line_Limit, ' ');
    const std::string text = "good 1 1x1 loop 4\n"                               // 1
                             "9lives 1 1x1 loop 4\n"                             // 2
                             "caf\xC3\xA9 1 1x1 loop 4\n"                        // 3
                             "a234567890123456789012345678901234 1 1x1 loop 4\n" // 4: 34 long
                             "zero 0 1x1 loop 4\n"                               // 5
                             "big 128 1x1 loop 4\n"                              // 6
                             "neg -1 1x1 loop 4\n"                               // 7
                             "wide 1 5x1 loop 4\n"                               // 8
                             "flat 1 2x0 loop 4\n"                               // 9
                             "shape 1 2by2 loop 4\n"                             // 10
                             "past 121 2x2 loop 4,4\n"   // 11: sprites 121..128
                             "bare 1 1x1 loop\n"         // 12
                             "alone\n"                   // 13
                             "none 1 1x1 loop 0\n"       // 14
                             "slow 1 1x1 loop 256\n"     // 15
                             "gap 1 1x1 loop 4,,4\n"     // 16
                             "end 1 1x1 loop 4,\n"       // 17
                             "spaced 1 1x1 loop 4, 4\n"  // 18
                             "back 1 1x1 reverse 4\n"    // 19
                             "GOOD 2 1x1 loop 4\n"       // 20
                             "extra 1 1x1 loop 4 more\n" // 21
                             + longLine +
                             "\n"                       // 22
                             "last 2 1x1 pingpong 4\n"; // 23
    const AnimationFile read = readAnimationFile(bytesOf(text));
    EXPECT_EQ(read.animations,
              (std::vector{animation("good", 1, {1, 1}, Playback::Loop, {4}),
                           animation("last", 2, {1, 1}, Playback::BackAndForth, {4})}));
    using enum AnimationFault;
    const std::vector<SkippedLine> expected{
        {2, BadName},        {3, BadName},          {4, BadName},        {5, BadFirstSprite},
        {6, BadFirstSprite}, {7, BadFirstSprite},   {8, BadShape},       {9, BadShape},
        {10, BadShape},      {11, PastLastSprite},  {12, NoDurations},   {13, NoDurations},
        {14, BadDurations},  {15, BadDurations},    {16, BadDurations},  {17, BadDurations},
        {18, TooManyFields}, {19, UnknownPlayback}, {20, DuplicateName}, {21, TooManyFields},
        {22, LineTooLong},
    };
    EXPECT_EQ(read.skipped, expected);
}

// Past Animation_File_Limit nothing is read, the line cut there neither; a file of one endless
// line, or of zeros, costs no more.
TEST(AnimationFile, LongFilesAreReadOnlySoFar) {
    std::string text;
    int lines = 0;
    while (text.size() + 2 * 33 <= Animation_File_Limit) { // lines of 33 bytes
        const std::string name = "a" + std::to_string(lines++);
        text += name + std::string(20 - name.size(), ' ') + "1 1x1 loop 1\n";
    }
    const std::string cutInLine = text + "tail 1 1x1 loop 1" + std::string(60, ' ') + "\n";
    const AnimationFile read = readAnimationFile(bytesOf(cutInLine));
    EXPECT_EQ(read.animations.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(read.skipped, (std::vector<SkippedLine>{{lines + 1, AnimationFault::FileTooLong}}));

    const std::string endless(Animation_File_Limit * 4, 'x');
    EXPECT_EQ(readAnimationFile(bytesOf(endless)).skipped,
              (std::vector<SkippedLine>{{1, AnimationFault::FileTooLong}}));
    const std::string zeros(Animation_File_Limit, '\0');
    EXPECT_EQ(readAnimationFile(bytesOf(zeros)).skipped,
              (std::vector<SkippedLine>{{1, AnimationFault::LineTooLong}}));
}

} // namespace
} // namespace quill
