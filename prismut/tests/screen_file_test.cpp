#include "literal_conversion.h"
#include "prismut/model/screen_file.h"
#include "shared/model/amsdos_header.h"

#include <fstream>
#include <gtest/gtest.h>

namespace prism {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileFor(const PenPicture& picture) {
    const std::array<std::uint8_t, Header_Size> header{0x11};
    return screenFile(header, picture);
}

TEST(ScreenFile, SinglePenPictureIsHeaderAndZeros) {
    const Bytes bytes = fileFor(PenPicture(Screen_Pixels, Pen(0)));
    ASSERT_EQ(bytes.size(), 16512u);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 128, bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(ScreenFile, BytesLieInTheCpcScreenLayout) {
    const auto at = [](int x, int y) { return y * Screen_Width + x; };
    PenPicture left(Screen_Pixels, Pen(0)), right(Screen_Pixels, Pen(0));
    left[at(0, 0)] = Pen(1);
    right[at(1, 0)] = Pen(1);
    EXPECT_EQ(fileFor(left)[128], 0x80);
    EXPECT_EQ(fileFor(right)[128], 0x40);

    PenPicture lines(Screen_Pixels, Pen(0));
    for (int y : {1, 8, 199})
        lines[at(0, y)] = Pen(15);
    const Bytes bytes = fileFor(lines);
    const struct {
        int line;
        std::size_t offset;
    } starts[] = {{1, 2176}, {8, 208}, {199, 16384}};
    for (const auto& s : starts)
        EXPECT_EQ(bytes[s.offset], 0xAA) << "line " << s.line;
    EXPECT_EQ(std::count(bytes.begin() + 128, bytes.end(), 0xAA), 3);
}

TEST(ScreenFile, MatchesTheLiteralEncodingAndKeepsTheGapsZero) {
    std::vector<DisplayColor> picture(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i)
        picture[i] = cpc::Hardware_Colors[(i * 7 / 3 + i / 160) % 16];
    const ConversionResult fast = convertPicture(picture);
    const literal::Conversion slow = literal::convert(picture);
    ASSERT_TRUE(fast.picture);
    const Bytes memory = screenMemory(*fast.picture);
    EXPECT_EQ(memory, literal::screenMemory(slow));
    for (int block = 0; block < 8; ++block)
        for (int gap = 2000; gap < 2048; ++gap)
            EXPECT_EQ(memory[block * 2048 + gap], 0);
}

// header.hdr, made by the build: every field of a 16 KB binary that loads at &C000.
TEST(ScreenHeader, IsAValidAmsdosHeaderForTheScreen) {
    std::ifstream file("header.hdr", std::ios::binary);
    ASSERT_TRUE(file) << "header.hdr is built beside the tests";
    const Bytes bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_EQ(bytes.size(), 128u);
    std::array<std::uint8_t, 128> header;
    std::copy(bytes.begin(), bytes.end(), header.begin());

    const auto word = [&](int at) { return header[at] | header[at + 1] << 8; };
    EXPECT_EQ(header[0], 0) << "user";
    EXPECT_EQ(std::string(header.begin() + 1, header.begin() + 12), "SCREEN  BIN");
    for (int at : {12, 13, 14, 15, 16, 17, 23})
        EXPECT_EQ(header[at], 0) << at;
    EXPECT_EQ(header[18], 2) << "binary";
    EXPECT_EQ(word(19), 0x4000);
    EXPECT_EQ(word(21), 0xC000) << "load address";
    EXPECT_EQ(word(24), 0x4000) << "length";
    EXPECT_EQ(word(26), 0x0000) << "entry";
    EXPECT_EQ(header[64] | header[65] << 8 | header[66] << 16, 0x4000) << "real length";
    EXPECT_TRUE(std::all_of(header.begin() + 28, header.begin() + 64,
                            [](std::uint8_t b) { return b == 0; }));
    int sum = 0;
    for (int i = 0; i <= 66; ++i)
        sum += header[i];
    EXPECT_EQ(word(67), sum & 0xFFFF) << "checksum";
    EXPECT_TRUE(
        std::all_of(header.begin() + 69, header.end(), [](std::uint8_t b) { return b == 0; }));
}

} // namespace
} // namespace prism
