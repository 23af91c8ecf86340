#include "literal_conversion.h"
#include "prismut/model/conversion_names.h"
#include "prismut/model/converter_palette_listing.h"

#include <gtest/gtest.h>
#include <random>

namespace prism {
namespace {

using Picture = std::vector<DisplayColor>;

constexpr DisplayColor White{255, 255, 255}, Black{0, 0, 0}, Red{255, 0, 0};

Picture plain(DisplayColor color) {
    return Picture(Screen_Pixels, color);
}

// One of 16 hardware colours per 10-pixel column band, each a distinct level combination.
DisplayColor band(int k) {
    return cpc::Hardware_Colors[k];
}

TEST(ColorReduction, ComponentsFallIntoThreeLevels) {
    const struct {
        int value, shown;
    } cases[] = {{0, 0}, {80, 0}, {81, 132}, {160, 132}, {161, 244}, {255, 244}};
    for (const auto& c : cases)
        EXPECT_EQ(cpc::Display_Levels[componentLevel(c.value)], c.shown) << c.value;
    EXPECT_EQ(reducedColor({0x84, 0x84, 0x84}), FirmwareColor(13));
    EXPECT_EQ(reducedColor({100, 200, 30}), FirmwareColor(9 * 2 + 3 * 1 + 0));
}

TEST(Conversion, WhitePictureIsOnePenOfColour26) {
    const ConversionResult result = convertPicture(plain(White));
    EXPECT_EQ(result.penCount, 1);
    EXPECT_EQ(result.penInks[0], FirmwareColor(26));
    ASSERT_TRUE(result.picture);
    EXPECT_TRUE(std::all_of(result.picture->begin(), result.picture->end(),
                            [](Pen p) { return p == Pen(0); }));
}

TEST(Conversion, PensFollowTheOrderOfFirstAppearance) {
    Picture picture = plain(Black);
    picture[0] = Red;
    picture[1] = {250, 10, 70}; // reduces to red as well: same pen
    const ConversionResult result = convertPicture(picture);
    EXPECT_EQ(result.penCount, 2);
    EXPECT_EQ(result.penInks[0], FirmwareColor(6));
    EXPECT_EQ(result.penInks[1], FirmwareColor(0));
    EXPECT_EQ((*result.picture)[1], Pen(0));
    EXPECT_EQ((*result.picture)[2], Pen(1));
}

TEST(Conversion, SixteenColoursConvertAndASeventeenthIsRefusedWhereItFirstAppears) {
    Picture picture(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i)
        picture[i] = band((i % Screen_Width) / 10);
    const ConversionResult sixteen = convertPicture(picture);
    EXPECT_EQ(sixteen.penCount, 16);
    EXPECT_TRUE(sixteen.picture);

    picture.back() = band(20);
    int rowsDone = 0;
    const ConversionResult refused =
        convertPicture(picture, ConversionMethod::Thresholds, [&](int rows) { rowsDone = rows; });
    EXPECT_FALSE(refused.picture);
    EXPECT_EQ(refused.penCount, 16);
    EXPECT_EQ(rowsDone, 199);
    EXPECT_EQ(refused.penInks, sixteen.penInks);
}

TEST(Conversion, ProgressCountsHalfAPercentPerRow) {
    const struct {
        int rows;
        const char* text;
    } cases[] = {{0, "Conversion  0%"},
                 {1, "Conversion  0%"},
                 {100, "Conversion  50%"},
                 {200, "Conversion  100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(progressText(c.rows), c.text);
}

// Pictures of many kinds: the fast conversion gives the literal one's pens, order and refusals.
TEST(Conversion, MatchesTheLiteralAlgorithm) {
    std::mt19937 random(2024);
    std::vector<Picture> pictures;
    Picture gradient(Screen_Pixels), noise(Screen_Pixels), fewColours(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i) {
        const int x = i % Screen_Width, y = i / Screen_Width;
        gradient[i] = {std::uint8_t(x * 255 / 159), std::uint8_t(y * 255 / 199), std::uint8_t(128)};
        noise[i] = {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())};
        fewColours[i] = cpc::Hardware_Colors[(x / 7 + y / 9) % 15];
    }
    for (const Picture& picture : {gradient, noise, fewColours, plain(White)}) {
        const ConversionResult fast = convertPicture(picture);
        const literal::Conversion slow = literal::convert(picture);
        EXPECT_EQ(fast.penCount, slow.result.penCount);
        EXPECT_EQ(fast.penInks, slow.result.penInks);
        EXPECT_EQ(fast.picture, slow.result.picture);
    }
}

TEST(ConverterPaletteListing, WritesEveryPenWithBlanksBeforeNumbers) {
    const std::string before = converterPaletteListing({});
    EXPECT_EQ(before.substr(0, 30), "10 MODE 0:ink  0, 0:ink  1, 0:");
    EXPECT_EQ(before.size(), 10 + 10 * 10 + 6 * 11 - 1 + 2u);
    EXPECT_NE(before.find(":ink  15, 0\r\n"), std::string::npos);
    EXPECT_EQ(before.find("\r\n"), before.size() - 2);

    Palette inks{};
    inks[0] = FirmwareColor(1);
    inks[1] = FirmwareColor(24);
    inks[10] = FirmwareColor(26);
    const std::string after = converterPaletteListing(inks);
    EXPECT_EQ(after.substr(0, 37), "10 MODE 0:ink  0, 1:ink  1, 24:ink  2");
    EXPECT_NE(after.find(":ink  10, 26:"), std::string::npos);
}

} // namespace
} // namespace prism
