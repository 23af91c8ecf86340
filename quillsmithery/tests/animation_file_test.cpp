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

// A file up to Animation_File_Limit is read whole, whatever it holds; one byte more and none
// of it is read, so that a save never writes back a part of it.
TEST(AnimationFile, FilesOverTheLimitAreNotReadAtAll) {
    std::string text;
    int lines = 0;
    while (text.size() + 33 <= Animation_File_Limit) { // lines of 33 bytes
        const std::string name = "a" + std::to_string(lines++);
        text += name + std::string(20 - name.size(), ' ') + "1 1x1 loop 1\n";
    }
    text += std::string(Animation_File_Limit - text.size(), '#');
    const AnimationFile whole = readAnimationFile(bytesOf(text));
    EXPECT_FALSE(whole.tooLong);
    EXPECT_EQ(whole.animations.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(whole.animations.back().fileLine, lines);
    EXPECT_EQ(writeAnimationFile(whole.animations, whole.text), text);

    const AnimationFile over = readAnimationFile(bytesOf(text + "\n"));
    EXPECT_TRUE(over.tooLong);
    EXPECT_TRUE(over.animations.empty());
    EXPECT_TRUE(over.text.pieces.empty());

    const std::string zeros(Animation_File_Limit, '\0');
    const AnimationFile line = readAnimationFile(bytesOf(zeros));
    EXPECT_EQ(line.skipped, (std::vector<SkippedLine>{{1, AnimationFault::LineTooLong}}));
    EXPECT_EQ(writeAnimationFile(line.animations, line.text), zeros);
}

// Files as a hand or another editor leaves them come back byte for byte when nothing changed:
// comments, blank lines and lines passed over in their place, a byte order mark, CR LF or LF, a
// last line with no end or with a CR alone.
TEST(AnimationFile, AFileNotChangedIsWrittenBackByteForByte) {
    const std::string longLine = "long 1 1x1 loop 1" + std::string(Animation_Line_Limit, ' ');
    const std::string cases[] = {
        "",
        "\n\n",
        "# nothing yet\n",
        "run 9 1x1 LOOP 4,4\n",
        "\xEF\xBB\xBF# heroes\r\n\r\n  walk\t1   2X2 loop 008,8 # two frames\r\njump 9 1x1 "
        "pingpong 5",
        "walk 1 1x1 loop 4\nWALK 2 1x1 loop 4\n" + longLine + "\ncoin 3 1x1 loop 1\r",
        "a 1 1x1 loop 1\r\nb 2 1x1 loop 1\nc 3 1x1 loop 1\r\r\n#",
    };
    for (const std::string& text : cases) {
        const AnimationFile read = readAnimationFile(bytesOf(text));
        EXPECT_EQ(writeAnimationFile(read.animations, read.text), text) << text;
    }
}

// What the program changes is written in its own form in its line, followed by what followed
// it there; what it adds goes on new lines with the file's line ends; what it removes takes
// only its own line. Every other line stays as it was, in its place.
TEST(AnimationFile, ChangesKeepTheLinesNotTaken) {
    using Edit = void (*)(std::vector<Animation>&);
    const struct {
        const char* what;
        std::string text;
        Edit edit;
        std::string written;
    } cases[] = {
        {"a duration changed",
         "# hero\r\n  walk 1 2x2 loop 8,8 # two frames\r\nrun 9 1x1 LOOP 4,4\r\n",
         [](auto& a) { a[0].durations[1] = 12; },
         "# hero\r\nwalk 1 2x2 loop 8,12 # two frames\r\nrun 9 1x1 LOOP 4,4\r\n"},
        {"renamed in its place", "walk 1 1x1 loop 4\n# between\njump 2 1x1 loop 4\n",
         [](auto& a) { a[0].name = "stroll"; },
         "stroll 1 1x1 loop 4\n# between\njump 2 1x1 loop 4\n"},
        {"removed, a duplicate after it kept",
         "walk 1 1x1 loop 4\t# first\n# between\nWALK 2 1x1 loop 4\n", [](auto& a) { a.clear(); },
         "# between\nWALK 2 1x1 loop 4\n"},
        {"added after a last line with no end, in CR LF", "\xEF\xBB\xBFwalk 1 1x1 loop 4\r\n# end",
         [](auto& a) {
             a.push_back({"jump", 2, {1, 1}, Playback::BackAndForth, {5, 6}});
         },
         "\xEF\xBB\xBFwalk 1 1x1 loop 4\r\n# end\r\njump 2 1x1 pingpong 5,6\r\n"},
        {"added after a last line ending in CR", "walk 1 1x1 loop 4\r",
         [](auto& a) {
             a.push_back({"jump", 2, {1, 1}, Playback::Loop, {5}});
         },
         "walk 1 1x1 loop 4\r\njump 2 1x1 loop 5\n"},
        {"the last line changed, with no end", "bad line\nwalk 1 1x1 loop 4#x",
         [](auto& a) { a[0].first = 3; }, "bad line\nwalk 3 1x1 loop 4#x"},
        // An animation put before one read earlier keeps no line: the file's lines would move.
        {"put out of order", "a 1 1x1 loop 1\n# b's\nb 2 1x1 loop 1\n",
         [](auto& a) { std::swap(a[0], a[1]); }, "# b's\nb 2 1x1 loop 1\na 1 1x1 loop 1\n"},
        {"made between two of the file's", "a 1 1x1 loop 1\n# b's\nb 2 1x1 loop 1\n",
         [](auto& a) {
             a.insert(a.begin() + 1, {"new", 3, {1, 1}, Playback::Loop, {1}});
         },
         "a 1 1x1 loop 1\n# b's\nnew 3 1x1 loop 1\nb 2 1x1 loop 1\n"},
    };
    for (const auto& c : cases) {
        const AnimationFile read = readAnimationFile(bytesOf(c.text));
        std::vector<Animation> animations = read.animations;
        c.edit(animations);
        const std::string written = writeAnimationFile(animations, read.text);
        EXPECT_EQ(written, c.written) << c.what;
        const AnimationFile again = readAnimationFile(bytesOf(written));
        EXPECT_EQ(writeAnimationFile(again.animations, again.text), written) << c.what;
    }
}

// A text of nothing but blanks needs no file; a comment or any other line does.
TEST(AnimationFile, OnlyBlanksMakeABlankText) {
    for (const std::string_view blank : {"", "\n", " \t\r\n\n", "\xEF\xBB\xBF\r\n"})
        EXPECT_TRUE(isBlankAnimationText(blank)) << blank;
    for (const std::string_view line : {"#\n", "a 1 1x1 loop 1", "run 9 1x1 LOOP 4,4\n", "\r\r\n"})
        EXPECT_FALSE(isBlankAnimationText(line)) << line;
}

} // namespace
} // namespace quill
