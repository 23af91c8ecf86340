#include "shared/model/palette_basic.h"

#include <gtest/gtest.h>

namespace cpc {
namespace {

TEST(PaletteBasic, DefaultPaletteIsTheKnownLine) {
    const std::string line = "10 MODE 0:ink 0,1:ink 1,24:ink 2,20:ink 3,6:ink 4,26:ink 5,0:ink 6,2:"
                             "ink 7,8:ink 8,10:ink 9,12:ink 10,14:ink 11,16:ink 12,18:ink 13,22:"
                             "ink 14,24:ink 15,11";
    ASSERT_EQ(line.size(), 154u);
    EXPECT_EQ(paletteBasicListing(Default_Inks), line + "\r\n");
}

TEST(PaletteBasic, NumbersHaveNoPadding) {
    Palette palette = Default_Inks;
    palette[3] = FirmwareColor(0);
    const std::string text = paletteBasicListing(palette);
    EXPECT_NE(text.find(":ink 3,0:ink 4,"), std::string::npos);

    palette.fill(FirmwareColor(26));
    EXPECT_EQ(paletteBasicListing(palette).size(), 159u + 2u);
}

TEST(InksOfListing, ReadBothSpacingsAndAnyCase) {
    Palette changed = Default_Inks;
    changed[0] = FirmwareColor(26);
    changed[15] = FirmwareColor(3);
    EXPECT_EQ(inksOfListing(paletteBasicListing(changed), Palette{}), changed);
    EXPECT_EQ(inksOfListing("10 MODE 0:ink  0, 26:INK 15,3\r\n", Default_Inks), changed);
    EXPECT_EQ(inksOfListing("10 PRINT \"think\"\r\n", Default_Inks), std::nullopt);
    EXPECT_EQ(inksOfListing("10 INK 16,3:ink 2,27\r\n", Default_Inks), std::nullopt);
}

// Listings as the CPC reads them: by line number, statements split at ":" outside strings, a
// keyword only as the whole first word of a statement, REM, ' and IF ending what runs of a line.
TEST(InksOfListing, ReadStatementsAsLocomotiveBasicDoes) {
    struct Case {
        const char* listing;
        std::optional<int> pen1; // the ink pen 1 gets; nothing when the listing sets none
    };
    const Case cases[] = {
        {"10 ink 1,2\r\n", 2},
        {"10 Ink 1 , 2\r\n", 2},
        {"10INK 1,2\r\n", 2},
        {"10 INK &1,&H1A\r\n", 26},
        {"10 INK 1,&x11\r\n", 3},
        {"10 INK 1,2,5\r\n", 2},                // flashing: the first colour
        {"10 SPEED INK 1,1\r\n", std::nullopt}, // the flashing speed, not an ink
        {"10 PRINT \"INK 1,2\"\r\n", std::nullopt},
        {"10 PRINT \"a:INK 1,2\":INK 1,6\r\n", 6},  // ":" splits only outside strings
        {"10 PRINT \"a:INK 1,2\r\n", std::nullopt}, // a string left open ends with its line
        {"10 INKY=1:INK$=\"1,2\"\r\n", std::nullopt},
        {"10 REM INK 1,2\r\n", std::nullopt},
        {"10 ' INK 1,2\r\n", std::nullopt},
        {"10 INK 1,3 ' INK 1,2\r\n", 3},
        {"10 CLS:REM :INK 1,2\r\n", std::nullopt},
        {"10 IF k THEN INK 1,2\r\n", std::nullopt}, // may not run: not taken
        {"10 IF k THEN CLS ELSE INK 1,2\r\n", std::nullopt},
        {"10 INK 1,4:IF k THEN INK 1,2\r\n", 4},
        {"10 INK 1,2+3\r\n", std::nullopt}, // an expression, not a number as written
        {"10 INK 1,2.5\r\n", std::nullopt},
        {"10 INK 1\r\n", std::nullopt},
        {"INK 1,2\r\n", std::nullopt},          // no line number: no program line
        {"10 INK 1,7\r20 CLS\r", 7},            // CR alone ends a line too
        {"20 INK 1,2\r\n10 INK 1,5\r\n", 2},    // lines run in the order of their numbers
        {"10 INK 1,2\r\n10 INK 1,5\r\n", 5},    // a line replaces one of its number
        {"10 INK 1,2\r\n10\r\n", std::nullopt}, // a number alone deletes its line
        {"0 INK 1,2\r\n65536 INK 1,3\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto inks = inksOfListing(c.listing, Default_Inks);
        EXPECT_EQ(inks.has_value(), c.pen1.has_value()) << c.listing;
        if (!inks || !c.pen1) continue;
        Palette expected = Default_Inks;
        expected[1] = FirmwareColor(*c.pen1);
        EXPECT_EQ(*inks, expected) << c.listing;
    }
}

TEST(ModeOfListing, FirstModeStatementThatRuns) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"10 MODE 1:ink 0,1\r\n", 1},
        {"10 mode  2\r\n", 2},
        {"10 Mode &0\r\n", 0},
        {"10 REM mode 2\r\n20 MODE 1\r\n", 1},
        {"10 PRINT \"MODE 2\":MODE 1\r\n", 1},
        {"10 MODEX=2:MODE 1\r\n", 1},
        {"10 IF k THEN MODE 2\r\n20 MODE 0\r\n", 0},
        {"20 MODE 0\r\n10 MODE 2\r\n", 2},
        {"10 MODE 3\r\n20 MODE 1\r\n", std::nullopt}, // the first names no mode
        {"10 MODE m\r\n", std::nullopt},
        {"10 PRINT\r\n", std::nullopt},
    };
    for (const auto& [listing, mode] : cases)
        EXPECT_EQ(modeOfListing(listing), mode) << listing;
}

} // namespace
} // namespace cpc
