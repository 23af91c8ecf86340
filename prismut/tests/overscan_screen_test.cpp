#include "prismut/model/overscan_screen.h"
#include "screen_reader.h"
#include "shared/model/amsdos_header.h"

#include <gtest/gtest.h>
#include <random>

namespace prism {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr ScreenLayout Overscan = ScreenLayout::Overscan;

// Seeded random pens of the mode, full-screen size.
PenPicture randomPens(ScreenMode mode, unsigned seed) {
    std::mt19937 random(seed);
    PenPicture pens(screenPixels(mode, Overscan));
    for (Pen& pen : pens)
        pen = Pen(int(random() % unsigned(mode.pens())));
    return pens;
}

// The pen of pixel (x, y) of the file, read from its header and the CPC's own layout rather than
// the program's: byte x of line y at &4000 (L >> 11) + &800 (y & 7) + (L & &7FF), where
// L = &40 + 96 (y >> 3) + x, the file's data loaded where its header says.
int filePenAt(const Bytes& file, ScreenMode mode, int x, int y) {
    const unsigned load = file[21] | file[22] << 8;
    const int perByte = mode.pixelsPerByte();
    const int l = 0x40 + 96 * (y >> 3) + x / perByte;
    const unsigned address = 0x4000 * (l >> 11) + 0x800 * (y & 7) + (l & 0x7FF);
    return testing::penInByte(file.at(128 + address - load), mode, x);
}

TEST(OverscanScreen, LinesLieWhereTheCrtcReadsThem) {
    const struct {
        int y, x, address;
    } cases[] = {
        {0, 0, 0x0040},   {0, 95, 0x009F},   {1, 0, 0x0840},    {8, 0, 0x00A0},
        {160, 0, 0x07C0}, {160, 63, 0x07FF}, {160, 64, 0x4000}, {160, 95, 0x401F},
        {200, 0, 0x41A0}, {271, 0, 0x7CA0},  {271, 95, 0x7CFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(overscanAddress(c.y, c.x), c.address) << "line " << c.y << " byte " << c.x;
}

TEST(OverscanScreen, OnlyTheHolesStayZero) {
    // Pen 1 everywhere in Mode 2 sets every bit of every byte a line holds.
    const Bytes memory =
        overscanMemory(PenPicture(screenPixels(ScreenMode(2), Overscan), Pen(1)), ScreenMode(2));
    ASSERT_EQ(memory.size(), std::size_t(0x7D00 - 0x40));
    // 64 bytes at the start of each 2 KB block of bank 0, the 768 at the end of each of bank 1.
    const auto inHole = [](int address) {
        const int inBlock = address & 0x7FF;
        return address < 0x4000 ? inBlock < 0x40 : inBlock >= 0x500;
    };
    int holes = 0;
    for (int address = 0x40; address < 0x7D00; ++address) {
        const std::uint8_t byte = memory[std::size_t(address - 0x40)];
        ASSERT_EQ(byte, inHole(address) ? 0x00 : 0xFF) << std::hex << address;
        holes += inHole(address);
    }
    EXPECT_EQ(holes, 7 * 64 + 7 * 768);
}

TEST(OverscanScreen, FileLoadsAtItsStartAndDecodesBackInEveryMode) {
    for (int m = 0; m < ScreenMode::Count; ++m) {
        const ScreenMode mode(m);
        const PenPicture pens = randomPens(mode, unsigned(m) + 7);
        const Bytes file = overscanFile(pens, mode, *cpc::disc::amsdosName("TITLE.BIN"));
        ASSERT_EQ(file.size(), 128u + 0x7CC0);
        const auto header = cpc::readAmsdosHeader(file);
        ASSERT_TRUE(header) << "mode " << m;
        EXPECT_EQ(header->type, cpc::Amsdos_Binary);
        EXPECT_EQ(header->loadAddress, 0x0040);
        EXPECT_EQ(header->length, 0x7CC0u);
        EXPECT_EQ(file[24] | file[25] << 8, 0x7CC0);
        EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 12), "TITLE   BIN");
        const int width = screenWidth(mode, Overscan);
        ASSERT_EQ(width, 192 << m);
        for (int y = 0; y < Overscan_Height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(filePenAt(file, mode, x, y), pens[std::size_t(y) * width + x].number())
                    << "mode " << m << " at " << x << ", " << y;
        EXPECT_EQ(pictureOfOverscanMemory(std::span<const std::uint8_t, Overscan_Size>(
                                              file.data() + 128, Overscan_Size),
                                          mode),
                  pens);
    }
}

TEST(OverscanScreen, EveryMethodConvertsAtTheFullScreensSize) {
    for (int m = 0; m < ScreenMode::Count; ++m) {
        const ScreenMode mode(m);
        const int width = screenWidth(mode, Overscan);
        std::vector<DisplayColor> photo(std::size_t(screenPixels(mode, Overscan)));
        // A red ramp above the standard screen's 200 lines, the CPC's white below them.
        const DisplayColor white = cpc::Hardware_Colors[26];
        for (std::size_t i = 0; i < photo.size(); ++i)
            photo[i] =
                i / width < 200 ? DisplayColor{std::uint8_t(i % width * 255 / width), 0, 0} : white;
        for (int method = 1; method <= int(ConversionMethod::Bayer); ++method) {
            ConversionChoices choices;
            choices.mode = mode;
            choices.layout = Overscan;
            choices.colours = 3;
            int rows = 0;
            const ConversionResult result = convertPicture(photo, ConversionMethod(method), choices,
                                                           [&](int done) { rows = done; });
            ASSERT_TRUE(result.picture);
            EXPECT_EQ(result.layout, Overscan);
            EXPECT_EQ(result.picture->size(), photo.size());
            EXPECT_EQ(rows, Overscan_Height) << "mode " << m << " method " << method;
            EXPECT_LE(result.penCount, std::min(3, mode.pens()));
            // The rows past a standard screen's 200 are converted too.
            for (std::size_t i = photo.size() - width; i < photo.size(); ++i)
                ASSERT_EQ(result.penInks[(*result.picture)[i].number()], FirmwareColor(26))
                    << "mode " << m << " method " << method;
        }
    }
    EXPECT_EQ(progressText(136, Overscan_Height), "Conversion  50%");
    EXPECT_EQ(progressText(Overscan_Height, Overscan_Height), "Conversion  100%");
}

} // namespace
} // namespace prism
