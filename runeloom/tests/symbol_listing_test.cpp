#include "runeloom/model/symbol_listing.h"

#include <gtest/gtest.h>

namespace rune {
namespace {

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

TEST(SymbolListing, EmptySetGivesTheHeaderAndEightZerosPerCode) {
    const auto lines = crlfLines(symbolListing({}));
    ASSERT_EQ(lines.size(), 230u);
    EXPECT_EQ(lines[0], "10 REM ***********************");
    EXPECT_EQ(lines[1], "20 REM **                   **");
    EXPECT_EQ(lines[2], "30 REM ** Generate by RUNLO **");
    EXPECT_EQ(lines[3], "40 REM **                   **");
    EXPECT_EQ(lines[4], "50 REM ***********************");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i].size(), 30u);
    EXPECT_EQ(lines[5], "60 REM");
    EXPECT_EQ(lines[6], "70 SYMBOL AFTER 33");
    EXPECT_EQ(lines[7], "80 SYMBOL 33,0,0,0,0,0,0,0,0");
    EXPECT_EQ(lines[229], "2300 SYMBOL 255,0,0,0,0,0,0,0,0");
}

TEST(SymbolListing, RowsAreWrittenAsBytes) {
    SymbolSet symbols;
    for (int c = 0; c < 8; ++c)
        symbols.glyph(65)[c] = 1;
    symbols.glyph(66)[63] = 1;
    const auto lines = crlfLines(symbolListing(symbols));
    EXPECT_EQ(lines[7 + 65 - 33], "400 SYMBOL 65,255,0,0,0,0,0,0,0");
    EXPECT_EQ(lines[7 + 66 - 33], "410 SYMBOL 66,0,0,0,0,0,0,0,1");
}

// A range reserves from its first code and redefines only its codes, numbered on from line 80.
TEST(SymbolListing, ARangeStartsTheSymbolsAfterItsFirstCode) {
    SymbolSet symbols;
    symbols.glyph(66)[0] = 1;
    const struct {
        int first, last;
        std::vector<std::string> lines; // after the banner and "60 REM"
    } cases[] = {
        {65,
         67,
         {"70 SYMBOL AFTER 65", "80 SYMBOL 65,0,0,0,0,0,0,0,0", "90 SYMBOL 66,128,0,0,0,0,0,0,0",
          "100 SYMBOL 67,0,0,0,0,0,0,0,0"}},
        {255, 255, {"70 SYMBOL AFTER 255", "80 SYMBOL 255,0,0,0,0,0,0,0,0"}},
    };
    for (const auto& c : cases) {
        const auto lines = crlfLines(symbolListing(symbols, c.first, c.last));
        ASSERT_EQ(lines.size(), 6 + c.lines.size()) << c.first;
        EXPECT_EQ(lines[5], "60 REM");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()), c.lines);
    }
}

} // namespace
} // namespace rune
