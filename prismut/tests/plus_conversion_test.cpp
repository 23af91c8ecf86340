#include "prismut/model/conversion_names.h"
#include "shared/model/color_space.h"
#include "shared/model/plus_colors.h"
#include "test_pictures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace prism {
namespace {

using cpc::PlusColor;
using Picture = std::vector<DisplayColor>;

constexpr ConversionMethod Palette_Methods[] = {
    ConversionMethod::Nearest, ConversionMethod::FloydSteinberg, ConversionMethod::Atkinson,
    ConversionMethod::Bayer};

// `count` Plus colours that no CPC shows (no component at 0, 6 or 15), all different.
std::vector<PlusColor> offGridColors(int count) {
    std::vector<PlusColor> colors;
    for (int k = 0; k < count; ++k)
        colors.push_back({std::uint8_t(1 + k % 5), std::uint8_t(2 + (k * 7) % 11 % 4 * 3),
                          std::uint8_t(4 + k / 5 * 3)});
    return colors;
}

// A screen of the mode and layout in vertical bands of the colours, then their order reversed
// on the lower half, so that every colour meets others on every side.
Picture bands(std::span<const PlusColor> colors, ScreenMode mode, ScreenLayout layout) {
    const int width = screenWidth(mode, layout), height = screenHeight(layout);
    Picture picture(std::size_t(width) * height);
    const int count = static_cast<int>(colors.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int band = x * count / width;
            picture[y * width + x] =
                cpc::displayColorOf(colors[y < height / 2 ? band : count - 1 - band]);
        }
    return picture;
}

ConversionChoices plusChoices(ScreenMode mode, ScreenLayout layout = ScreenLayout::Standard) {
    ConversionChoices choices;
    choices.mode = mode;
    choices.layout = layout;
    choices.plus = true;
    return choices;
}

// Every pen of a Plus result shows its Plus colour, and gives what reads penInks the hardware
// colour nearest to it.
void expectPlusPens(const ConversionResult& result) {
    ASSERT_TRUE(result.plusInks);
    for (int pen = 0; pen < result.penCount; ++pen) {
        const PlusColor color = (*result.plusInks)[pen];
        EXPECT_EQ(cpc::penColor(result, Pen(pen)), cpc::displayColorOf(color)) << pen;
        EXPECT_EQ(result.penInks[pen], cpc::nearestFirmwareColor(color)) << pen;
    }
}

// A picture of as many Plus colours as the screen has pens comes out exact, pixel for pixel,
// in every mode, on the full screen too, by the nearest and by every dither.
TEST(PlusConversion, APictureOfPlusColoursComesOutExact) {
    const struct {
        ScreenMode mode;
        ScreenLayout layout;
    } screens[] = {{ScreenMode(0), ScreenLayout::Standard},
                   {ScreenMode(1), ScreenLayout::Standard},
                   {ScreenMode(2), ScreenLayout::Standard},
                   {ScreenMode(0), ScreenLayout::Overscan}};
    for (const auto& [mode, layout] : screens) {
        const Picture picture = bands(offGridColors(mode.pens()), mode, layout);
        for (ConversionMethod method : Palette_Methods) {
            SCOPED_TRACE("mode " + std::to_string(mode.number()) +
                         (layout == ScreenLayout::Overscan ? " overscan " : " ") +
                         std::string(methodName(method)));
            const ConversionResult result =
                convertPicture(picture, method, plusChoices(mode, layout));
            ASSERT_TRUE(result.picture);
            EXPECT_EQ(result.penCount, mode.pens());
            expectPlusPens(result);
            for (std::size_t i = 0; i < picture.size(); ++i)
                ASSERT_EQ(cpc::penColor(result, (*result.picture)[i]), picture[i]) << i;
        }
    }
    // Every CPC shows none of those colours.
    const Picture picture = bands(offGridColors(16), ScreenMode(0), ScreenLayout::Standard);
    const ConversionResult standard = convertPicture(picture, ConversionMethod::Nearest);
    EXPECT_FALSE(standard.plusInks);
    EXPECT_NE(cpc::penColor(standard, (*standard.picture)[0]), picture[0]);
}

// The largest CIELAB step between neighbouring pixels of a row and the count of its colours.
struct Steps {
    float largest = 0;
    std::size_t colours = 0;
};

Steps stepsAlong(const ConversionResult& result, int y) {
    const int width = screenWidth(result.mode, result.layout);
    Steps steps;
    std::set<std::uint32_t> colours;
    for (int x = 0; x < width; ++x) {
        const DisplayColor c = cpc::penColor(result, (*result.picture)[y * width + x]);
        colours.insert(std::uint32_t(c.red) << 16 | c.green << 8 | c.blue);
        if (x == 0) continue;
        const DisplayColor before = cpc::penColor(result, (*result.picture)[y * width + x - 1]);
        steps.largest = std::max(
            steps.largest, std::sqrt(cpc::squaredDistance(cpc::labOf(before), cpc::labOf(c))));
    }
    steps.colours = colours.size();
    return steps;
}

// A smooth ramp of skin and earth, which every CPC shows in few wide bands: among the 4,096
// colours the nearest inks follow it in many small steps.
TEST(PlusConversion, ASmoothGradientKeepsItsStepsSmall) {
    Picture ramp(Screen_Pixels);
    for (int y = 0; y < Screen_Height; ++y)
        for (int x = 0; x < Screen_Width; ++x)
            ramp[y * Screen_Width + x] = {std::uint8_t(40 + x * 200 / Screen_Width),
                                          std::uint8_t(20 + x * 140 / Screen_Width),
                                          std::uint8_t(10 + x * 90 / Screen_Width)};
    ConversionChoices choices;
    const ConversionResult standard = convertPicture(ramp, ConversionMethod::Nearest, choices);
    const ConversionResult plus =
        convertPicture(ramp, ConversionMethod::Nearest, plusChoices(ScreenMode(0)));
    const Steps everyCpc = stepsAlong(standard, 100), onPlus = stepsAlong(plus, 100);
    EXPECT_LE(everyCpc.colours, 6u);
    EXPECT_GE(onPlus.colours, 14u);
    EXPECT_LT(onPlus.largest, everyCpc.largest / 3);
}

// With 16 inks of its own choosing, the Plus's perceived error is 0.85 of every CPC's at most on
// each photo-like picture, by each method of chosen inks: on gradients over the whole colour cube
// and on saturated colours too, where Atkinson's and Bayer's inks must be placed by their own
// dithers.
TEST(PlusConversion, EveryMethodLooksCloserThanEveryCpc) {
    for (const auto& [name, picture] : testing::photoLikePictures())
        for (ConversionMethod method : Palette_Methods) {
            const double standard = testing::perceivedError(
                picture, testing::shownPicture(convertPicture(picture, method)));
            const double plus = testing::perceivedError(
                picture,
                testing::shownPicture(convertPicture(picture, method, plusChoices(ScreenMode(0)))));
            EXPECT_LE(plus, 0.85 * standard) << name << ", " << methodName(method);
        }
}

// "seuils" on the Plus cuts each component to the nearest of its 16 levels, gives the colours
// pens as they come, and refuses a picture of more such colours than the screen has pens.
TEST(PlusConversion, ThresholdsCutEachComponentToItsNearestLevel) {
    // 8 and 9 fall either side of level 0's half-way to level 1 (8.5); 247 is nearer 255.
    const Picture levels = {{8, 9, 247}, {9, 8, 17}, {200, 100, 50}, {8, 9, 240}};
    const PlusColor expected[] = {{0, 1, 15}, {1, 0, 1}, {12, 6, 3}, {0, 1, 14}};
    Picture picture(Screen_Pixels);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = levels[i / 17 % levels.size()];
    const ConversionResult result =
        convertPicture(picture, ConversionMethod::Thresholds, plusChoices(ScreenMode(0)));
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.penCount, 4);
    expectPlusPens(result);
    for (int pen = 0; pen < 4; ++pen)
        EXPECT_EQ((*result.plusInks)[pen], expected[pen]) << pen;
    for (std::size_t i = 0; i < picture.size(); i += 5)
        ASSERT_EQ((*result.picture)[i], Pen(int(i / 17 % levels.size()))) << i;

    // Four colours fill Mode 1's pens; a fifth is refused, as three are in Mode 2.
    ConversionChoices mode1 = plusChoices(ScreenMode(1));
    Picture wide(screenPixels(ScreenMode(1)));
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = levels[i % levels.size()];
    EXPECT_TRUE(convertPicture(wide, ConversionMethod::Thresholds, mode1).picture);
    wide.back() = {255, 255, 255};
    EXPECT_FALSE(convertPicture(wide, ConversionMethod::Thresholds, mode1).picture);
    Picture widest(screenPixels(ScreenMode(2)));
    for (std::size_t i = 0; i < widest.size(); ++i)
        widest[i] = levels[i % 3];
    EXPECT_FALSE(
        convertPicture(widest, ConversionMethod::Thresholds, plusChoices(ScreenMode(2))).picture);
}

// With a file's inks, the locked pens keep them as the Plus shows them, and the others take
// colours chosen among the 4,096; locking none keeps all 16.
TEST(PlusConversion, LockedPensKeepTheFilesInksAsThePlusShowsThem) {
    Palette inks;
    for (int pen = 0; pen < Pen::Count; ++pen)
        inks[pen] = FirmwareColor(26 - pen);
    const Picture picture = bands(offGridColors(16), ScreenMode(0), ScreenLayout::Standard);
    for (ConversionMethod method : {ConversionMethod::Nearest, ConversionMethod::FloydSteinberg}) {
        SCOPED_TRACE(std::string(methodName(method)));
        ConversionChoices choices = plusChoices(ScreenMode(0));
        choices.inks = inks;
        const ConversionResult all = convertPicture(picture, method, choices);
        ASSERT_TRUE(all.plusInks);
        for (int pen = 0; pen < Pen::Count; ++pen)
            EXPECT_EQ((*all.plusInks)[pen], cpc::plusColorOf(inks[pen])) << pen;
        EXPECT_EQ(all.penInks, inks);

        for (int pen = 0; pen < 4; ++pen)
            choices.locked[pen] = true;
        const ConversionResult locked = convertPicture(
            bands(offGridColors(12), ScreenMode(0), ScreenLayout::Standard), method, choices);
        ASSERT_TRUE(locked.plusInks);
        expectPlusPens(locked);
        for (int pen = 0; pen < 4; ++pen) {
            EXPECT_EQ((*locked.plusInks)[pen], cpc::plusColorOf(inks[pen])) << pen;
            EXPECT_EQ(locked.penInks[pen], inks[pen]) << pen;
        }
        // The picture's own colours fill the free pens: its pixels are shown exactly.
        std::set<std::uint16_t> free;
        for (int pen = 4; pen < Pen::Count; ++pen)
            free.insert((*locked.plusInks)[pen].word());
        for (PlusColor color : offGridColors(12))
            EXPECT_TRUE(free.contains(color.word())) << color.word();
    }
}

} // namespace
} // namespace prism
