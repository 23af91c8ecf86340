#include "shared/model/plus_colors.h"

#include <gtest/gtest.h>

namespace {

using cpc::FirmwareColor;
using cpc::PlusColor;

// The Plus's &GRB of each firmware colour, 0..26, and the two bytes its palette takes.
TEST(PlusColors, EveryFirmwareColourHasItsTwelveBitWord) {
    constexpr std::array<std::uint16_t, FirmwareColor::Count> words{
        0x000, 0x006, 0x00F, 0x060, 0x066, 0x06F, 0x0F0, 0x0F6, 0x0FF,
        0x600, 0x606, 0x60F, 0x660, 0x666, 0x66F, 0x6F0, 0x6F6, 0x6FF,
        0xF00, 0xF06, 0xF0F, 0xF60, 0xF66, 0xF6F, 0xFF0, 0xFF6, 0xFFF};
    for (int n = 0; n < FirmwareColor::Count; ++n) {
        const PlusColor color = cpc::plusColorOf(FirmwareColor(n));
        EXPECT_EQ(color.word(), words[n]) << "firmware colour " << n;
        EXPECT_EQ(PlusColor::ofWord(words[n]), color) << "firmware colour " << n;
        const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(words[n] & 0xFF),
                                                static_cast<std::uint8_t>(words[n] >> 8)};
        EXPECT_EQ(color.bytes(), bytes) << "firmware colour " << n;
    }
}

TEST(PlusColors, LevelsShowAsSeventeenTimesThemselves) {
    EXPECT_EQ(cpc::displayColorOf(PlusColor{15, 0, 6}), (cpc::DisplayColor{255, 0, 102}));
    EXPECT_EQ(cpc::displayColorOf(PlusColor{}), (cpc::DisplayColor{0, 0, 0}));
}

} // namespace
