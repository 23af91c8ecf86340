#include "shared/model/palette_file.h"

#include <gtest/gtest.h>
#include <random>

namespace cpc {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PaletteFile, DefaultPaletteIsEighteenKnownBytes) {
    EXPECT_EQ(savePaletteFile(Default_Inks),
              (Bytes{0x01, 0x18, 0x14, 0x06, 0x1A, 0x00, 0x02, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12,
                     0x16, 0x18, 0x0B, 0x0D, 0x0A}));
}

TEST(PaletteFile, RandomPalettesRoundTrip) {
    std::mt19937 random(77);
    Palette start;
    start.fill(FirmwareColor(13));
    for (int round = 0; round < 20; ++round) {
        Palette palette;
        for (auto& color : palette)
            color = FirmwareColor(random() % 27);
        EXPECT_EQ(loadPaletteFilePartly(savePaletteFile(palette), start).palette, palette);
    }
}

TEST(PaletteFile, ReadsAsFarAsTheBytesGo) {
    Palette start;
    start.fill(FirmwareColor(13));
    const Bytes full = savePaletteFile(Default_Inks);
    const auto pensOf = [](const Palette& p) {
        std::vector<int> numbers;
        for (auto c : p)
            numbers.push_back(c.number());
        return numbers;
    };
    const std::vector<int> defaults = pensOf(Default_Inks);

    const struct {
        const char* name;
        Bytes bytes;
        std::vector<int> pens;
        int pensLoaded;
        bool stoppedAtNonColor;
    } cases[] = {
        {"without line end", Bytes(full.begin(), full.begin() + 16), defaults, 16, false},
        {"longer file",
         [&] {
             Bytes b = full;
             b.insert(b.end(), {26, 26, 26});
             return b;
         }(),
         defaults, 16, false},
        {"five bytes",
         Bytes(full.begin(), full.begin() + 5),
         {1, 24, 20, 6, 26, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
         5,
         false},
        {"line-end bytes are colours",
         Bytes{0x0D, 0x0A, 0x0D},
         {13, 10, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
         3,
         false},
        {"colour 27 stops at its pen",
         Bytes{2, 4, 27, 6, 8},
         {2, 4, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
         2,
         true},
        {"no colour at all", Bytes{0xFF, 1, 2}, pensOf(start), 0, true},
        {"empty", Bytes{}, pensOf(start), 0, false},
    };
    for (const auto& c : cases) {
        const PartlyLoadedPalette loaded = loadPaletteFilePartly(c.bytes, start);
        EXPECT_EQ(pensOf(loaded.palette), c.pens) << c.name;
        EXPECT_EQ(loaded.pensLoaded, c.pensLoaded) << c.name;
        EXPECT_EQ(loaded.stoppedAtNonColor, c.stoppedAtNonColor) << c.name;
    }
}

} // namespace
} // namespace cpc
