#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace rune {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SymbolFile, EmptySetIsAllFFAndCornersTurnFE) {
    SymbolSet symbols;
    Bytes bytes = saveSymbolSet(symbols);
    ASSERT_EQ(bytes.size(), 14272u);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; }));

    symbols.glyph(33)[0] = 1;
    symbols.glyph(255)[63] = 1;
    bytes = saveSymbolSet(symbols);
    EXPECT_EQ(bytes.front(), 0xFE);
    EXPECT_EQ(bytes.back(), 0xFE);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0xFE), 2);
}

TEST(SymbolFile, RandomSetsRoundTrip) {
    std::mt19937 random(5);
    SymbolSet symbols;
    for (int code = First_Code; code <= Last_Code; ++code)
        for (auto& pixel : symbols.glyph(code))
            pixel = random() % 2;
    const auto loaded = loadSymbolSet(saveSymbolSet(symbols));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, symbols);
}

TEST(SymbolFile, RefusesAnythingButTheExactFormat) {
    const Bytes good = saveSymbolSet({});
    const struct {
        const char* fault;
        Bytes bytes;
    } cases[] = {
        {"short", Bytes(good.begin(), good.end() - 1)},
        {"long",
         [&] {
             Bytes b = good;
             b.push_back(0xFF);
             return b;
         }()},
        {"byte 0x00",
         [&] {
             Bytes b = good;
             b[100] = 0x00;
             return b;
         }()},
        {"byte 0xFD",
         [&] {
             Bytes b = good;
             b.back() = 0xFD;
             return b;
         }()},
        {"empty", {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(loadSymbolSet(c.bytes)) << c.fault;
}

TEST(SymbolText, ReadsDrawnSymbolsAndNamesTheFaultyLine) {
    const auto parsed = parseSymbolText("; a remark\n\ncode 65 A\n"
                                        "########\n#......#\n........\n........\n"
                                        "........\n........\n........\n.......#\n");
    ASSERT_TRUE(std::holds_alternative<SymbolSet>(parsed));
    const Glyph& a = std::get<SymbolSet>(parsed).glyph(65);
    EXPECT_EQ(rowByte(a, 0), 255);
    EXPECT_EQ(rowByte(a, 1), 129);
    EXPECT_EQ(rowByte(a, 7), 1);

    const struct {
        const char* text;
        const char* fault;
    } faults[] = {
        {"code 32\n", "line 1: the code must be a number from 33 to 255"},
        {"code 40\n........\n", "line 3: expected a row of eight pixels"},
        {"code 40\n.......x\n", "line 2: a pixel is '#' or '.'"},
        {"pixels\n", "line 1: expected \"code N\""},
    };
    for (const auto& f : faults)
        EXPECT_EQ(std::get<std::string>(parseSymbolText(f.text)), f.fault);
}

// The reference set the build draws from text: every code has a glyph but 128, the empty
// quarter-block pattern, so that a listing made after Reset keeps the CPC's graphics characters.
TEST(ReferenceSet, HoldsAGlyphForEveryCodeButTheEmptyBlock) {
    std::ifstream file("default.rlm", std::ios::binary);
    ASSERT_TRUE(file) << "default.rlm is built beside the tests";
    const Bytes bytes((std::istreambuf_iterator<char>(file)), {});
    const auto symbols = loadSymbolSet(bytes);
    ASSERT_TRUE(symbols);
    for (int code = 33; code <= 255; ++code)
        EXPECT_EQ(symbols->glyph(code) == Glyph{}, code == 128) << code;
    // 'H' as the CPC draws it: uprights two pixels wide and a bar on row 3.
    EXPECT_EQ(rowByte(symbols->glyph('H'), 0), 0b01100110);
    EXPECT_EQ(rowByte(symbols->glyph('H'), 3), 0b01111110);
}

} // namespace
} // namespace rune
