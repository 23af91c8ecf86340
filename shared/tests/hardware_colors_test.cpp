#include "shared/model/hardware_colors.h"

#include <gtest/gtest.h>
#include <set>

namespace cpc {
namespace {

struct ColorRow {
    int number;
    DisplayColor rgb;
};

// Rows of the CPC colour chart: blue counts in ones, red in threes, green in nines.
constexpr ColorRow Chart[] = {
    {0, {0x00, 0x00, 0x00}},  {1, {0x00, 0x00, 0x84}},  {2, {0x00, 0x00, 0xF4}},
    {3, {0x84, 0x00, 0x00}},  {6, {0xF4, 0x00, 0x00}},  {9, {0x00, 0x84, 0x00}},
    {10, {0x00, 0x84, 0x84}}, {11, {0x00, 0x84, 0xF4}}, {13, {0x84, 0x84, 0x84}},
    {15, {0xF4, 0x84, 0x00}}, {17, {0xF4, 0x84, 0xF4}}, {18, {0x00, 0xF4, 0x00}},
    {20, {0x00, 0xF4, 0xF4}}, {21, {0x84, 0xF4, 0x00}}, {24, {0xF4, 0xF4, 0x00}},
    {25, {0xF4, 0xF4, 0x84}}, {26, {0xF4, 0xF4, 0xF4}},
};

TEST(HardwareColors, MatchTheColourChart) {
    for (const auto& row : Chart)
        EXPECT_EQ(Hardware_Colors[row.number], row.rgb) << row.number;
}

TEST(HardwareColors, AreTheTwentySevenLevelCombinations) {
    for (int n = 0; n < FirmwareColor::Count; ++n) {
        const DisplayColor c = Hardware_Colors[n];
        auto level = [](std::uint8_t v) {
            return v == 0x00 ? 0 : v == 0x84 ? 1 : v == 0xF4 ? 2 : -1;
        };
        ASSERT_NE(level(c.red), -1);
        ASSERT_NE(level(c.green), -1);
        ASSERT_NE(level(c.blue), -1);
        EXPECT_EQ(9 * level(c.green) + 3 * level(c.red) + level(c.blue), n);
    }
}

TEST(HardwareColors, OnlyGreyIsThirteen) {
    for (int n = 1; n < 26; ++n) {
        const DisplayColor c = Hardware_Colors[n];
        EXPECT_EQ(c.red == c.green && c.green == c.blue, n == 13) << n;
    }
}

// The gate array takes 32 numbers, &40..&5F, for 27 colours: &41, &48, &49, &50 and &51 repeat
// &40, &45, &43, &44 and &42, so the table gives each colour one of the other 27.
TEST(GateArrayColors, AreTheTwentySevenNumbersThatAreNotRepeats) {
    std::set<int> numbers;
    for (const GateArrayColor color : Gate_Array_Colors)
        numbers.insert(color.number);
    EXPECT_EQ(numbers.size(), std::size_t{FirmwareColor::Count});
    for (int number = 0x40; number <= 0x5F; ++number) {
        const bool repeat =
            number == 0x41 || number == 0x48 || number == 0x49 || number == 0x50 || number == 0x51;
        EXPECT_EQ(numbers.count(number), repeat ? 0u : 1u) << std::hex << number;
    }
    EXPECT_EQ(gateArrayColorOf(FirmwareColor(0)).number, 0x54);  // black
    EXPECT_EQ(gateArrayColorOf(FirmwareColor(13)).number, 0x40); // grey
    EXPECT_EQ(gateArrayColorOf(FirmwareColor(26)).number, 0x4B); // bright white
}

TEST(DefaultInks, AreTheFirmwarePens) {
    const int expected[] = {1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 24, 11};
    for (int pen = 0; pen < Pen::Count; ++pen)
        EXPECT_EQ(Default_Inks[pen].number(), expected[pen]);
    EXPECT_EQ(displayColorOf(Default_Inks[1]), displayColorOf(Default_Inks[14]));
}

} // namespace
} // namespace cpc
