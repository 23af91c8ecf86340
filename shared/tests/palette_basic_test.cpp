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
    palette[3] = HardwareColor(0);
    const std::string text = paletteBasicListing(palette);
    EXPECT_NE(text.find(":ink 3,0:ink 4,"), std::string::npos);

    palette.fill(HardwareColor(26));
    EXPECT_EQ(paletteBasicListing(palette).size(), 159u + 2u);
}

TEST(InksOfListing, ReadBothSpacingsAndAnyCase) {
    Palette changed = Default_Inks;
    changed[0] = HardwareColor(26);
    changed[15] = HardwareColor(3);
    EXPECT_EQ(inksOfListing(paletteBasicListing(changed), Palette{}), changed);
    EXPECT_EQ(inksOfListing("10 MODE 0:ink  0, 26:INK 15,3\r\n", Default_Inks), changed);
    EXPECT_EQ(inksOfListing("10 PRINT \"think\"\r\n", Default_Inks), std::nullopt);
    EXPECT_EQ(inksOfListing("10 INK 16,3:ink 2,27\r\n", Default_Inks), std::nullopt);
}

} // namespace
} // namespace cpc
