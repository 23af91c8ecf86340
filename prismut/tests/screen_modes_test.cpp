#include "prismut/model/converter_palette_listing.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/screen_loader.h"
#include "screen_reader.h"

#include <gtest/gtest.h>

namespace prism {
namespace {

using Picture = std::vector<DisplayColor>;

using testing::penAt;

// A picture of the mode's width with details one pixel wide: diagonal stripes of `colours`
// hardware colours, each stripe as wide as its colour's place plus one.
Picture stripes(ScreenMode mode, const std::vector<int>& colours) {
    Picture picture(screenPixels(mode));
    for (int y = 0; y < Screen_Height; ++y)
        for (int x = 0; x < mode.width(); ++x) {
            int at = (x + y) % int(colours.size() * (colours.size() + 1) / 2);
            std::size_t k = 0;
            while (at > int(k))
                at -= int(++k);
            picture[y * mode.width() + x] = cpc::Hardware_Colors[colours[k]];
        }
    return picture;
}

TEST(ScreenModes, ScreensOfAsManyColoursAsPensDecodeBackExactly) {
    const struct {
        int mode;
        std::vector<int> colours;
    } cases[] = {{1, {0, 26, 6, 18}}, {2, {1, 24}}, {0, {0, 26, 6, 18, 3, 2, 9, 13}}};
    for (const auto& c : cases) {
        const ScreenMode mode(c.mode);
        const Picture picture = stripes(mode, c.colours);
        ConversionChoices choices;
        choices.mode = mode;
        const ConversionResult result =
            convertPicture(picture, ConversionMethod::Thresholds, choices);
        ASSERT_TRUE(result.picture) << "mode " << c.mode;
        EXPECT_EQ(result.mode, mode);
        const std::vector<std::uint8_t> memory = screenMemory(*result.picture, mode);
        ASSERT_EQ(memory.size(), Screen_Memory_Size);
        for (int y = 0; y < Screen_Height; ++y)
            for (int x = 0; x < mode.width(); ++x)
                ASSERT_EQ(cpc::Hardware_Colors[result.penInks[penAt(memory, mode, x, y)].number()],
                          picture[y * mode.width() + x])
                    << "mode " << c.mode << " at " << x << ", " << y;
        EXPECT_EQ(pictureOfScreenMemory(std::span<const std::uint8_t, Screen_Memory_Size>(
                                            memory.data(), Screen_Memory_Size),
                                        mode),
                  *result.picture);
    }
}

TEST(ScreenModes, EveryMethodAndPaletteChoiceKeepsToTheModesPens) {
    for (int m = 1; m < ScreenMode::Count; ++m) {
        const ScreenMode mode(m);
        Picture photo(screenPixels(mode));
        for (int i = 0; i < screenPixels(mode); ++i)
            photo[i] = {std::uint8_t(i % mode.width() * 255 / mode.width()),
                        std::uint8_t(i / mode.width()), std::uint8_t(90)};
        cpc::Palette game{};
        for (int pen = 0; pen < Pen::Count; ++pen)
            game[pen] = FirmwareColor(26 - pen);
        for (int method = 1; method <= int(ConversionMethod::Bayer); ++method)
            for (int choice = 0; choice < 3; ++choice) {
                ConversionChoices choices;
                choices.mode = mode;
                if (choice > 0) choices.inks = game;
                if (choice == 2) choices.locked[0] = true;
                const ConversionResult result =
                    convertPicture(photo, ConversionMethod(method), choices);
                ASSERT_TRUE(result.picture);
                ASSERT_EQ(result.picture->size(), std::size_t(screenPixels(mode)));
                EXPECT_LE(result.penCount, mode.pens());
                for (Pen pen : *result.picture)
                    ASSERT_LT(pen.number(), mode.pens()) << "mode " << m << " method " << method;
                // A file's inks are the mode's first pens; a locked pen keeps its ink.
                const int kept = choice == 1 ? mode.pens() : choice == 2 ? 1 : 0;
                for (int pen = 0; pen < kept; ++pen)
                    EXPECT_EQ(result.penInks[pen], game[pen]) << "mode " << m << " pen " << pen;
            }
    }
}

TEST(ScreenModes, ThresholdsRefuseMoreColoursThanTheModeHasPens) {
    ConversionChoices choices;
    choices.mode = ScreenMode(2);
    const ConversionResult refused =
        convertPicture(stripes(choices.mode, {0, 26, 6}), ConversionMethod::Thresholds, choices);
    EXPECT_FALSE(refused.picture);
}

TEST(ScreenModes, ListingsSelectTheModeAndSetItsPens) {
    cpc::Palette inks{};
    for (int pen = 0; pen < Pen::Count; ++pen)
        inks[pen] = FirmwareColor(pen + 1);
    EXPECT_EQ(converterPaletteListing(inks, ScreenMode(1)),
              "10 MODE 1:ink  0, 1:ink  1, 2:ink  2, 3:ink  3, 4\r\n");
    EXPECT_EQ(screenLoaderListing(inks, "TITLE.BIN", ScreenMode(2)),
              "10 MODE 2:BORDER 1\r\n20 INK 0,1:INK 1,2\r\n30 LOAD\"TITLE.BIN\",&C000\r\n"
              "40 WHILE INKEY$=\"\":WEND\r\n");
}

} // namespace
} // namespace prism
