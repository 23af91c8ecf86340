#include "quillsmithery/model/plus_sprites.h"
#include "shared/model/amsdos_header.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A pen put at pixel (x, y) of one of a figure's sprites, and where the ASIC must find it: the
// hardware sprite (16 x 16 pixels, a byte each, row by row across the figure) and its byte.
struct PenAt {
    int sprite; // from the figure's first
    int x, y;   // in that 8 x 16 sprite
    int pen;
    int hardwareSprite;
    int byte; // 16 y + x in the hardware sprite
};

// 2 x 1: both sprites in hardware sprite 0, the second from column 8.
// 4 x 2 = 2 x 2 hardware sprites:  | 0 1 | 2 3 |  ->  | hw 0 | hw 1 |
//                                  | 4 5 | 6 7 |      | hw 2 | hw 3 |
// 3 x 1: hardware sprite 1 holds sprite 2 in its left half, its right half transparent.
TEST(PlusSprites, PensLandAtTheirByteOfTheirHardwareSprite) {
    const struct {
        BlockShape shape;
        int first;
        int sprites;
        std::vector<PenAt> pens;
    } cases[] = {
        {{2, 1},
         5,
         1,
         {{0, 0, 0, 7, 0, 0},
          {0, 7, 15, 1, 0, 247},
          {1, 0, 0, 15, 0, 8},
          {1, 7, 15, 9, 0, 255},
          {1, 3, 6, 4, 0, 6 * 16 + 11}}},
        {{4, 2},
         20,
         4,
         {{0, 1, 2, 3, 0, 2 * 16 + 1},
          {3, 7, 0, 12, 1, 15},
          {5, 3, 7, 9, 2, 7 * 16 + 11},
          {6, 0, 15, 2, 3, 15 * 16},
          {7, 7, 15, 14, 3, 255},
          {2, 0, 0, 6, 1, 0}}},
        {{3, 1}, 40, 2, {{2, 7, 15, 5, 1, 15 * 16 + 7}, {1, 0, 0, 11, 0, 8}}},
    };
    for (const auto& c : cases) {
        SpriteBank bank{};
        Bytes expected(static_cast<std::size_t>(c.sprites * Plus_Sprite_Bytes), 0);
        for (const PenAt& at : c.pens) {
            bank[c.first + at.sprite][at.y * Sprite_Columns + at.x] = Pen(at.pen);
            expected[static_cast<std::size_t>(at.hardwareSprite * Plus_Sprite_Bytes + at.byte)] =
                static_cast<std::uint8_t>(at.pen);
        }
        // Pens next to the figure are none of its pixels.
        bank[c.first - 1].fill(Pen(13));
        bank[c.first + c.shape.sprites()].fill(Pen(13));
        EXPECT_EQ(plusSpriteGrid(c.shape).count(), c.sprites);
        EXPECT_EQ(plusSpriteBytes(bank, Figure(c.first, c.shape)), expected)
            << c.shape.across << "x" << c.shape.down;
    }
}

// Every pixel of a figure of pens drawn at random lands where the hardware sprites' grid puts it;
// past sprite 127, where the bank ends, the ASIC gets colour 0.
TEST(PlusSprites, AFigureIsTheCompositionOfItsHardwareSprites) {
    SpriteBank bank{};
    unsigned seed = 12345;
    for (Sprite& sprite : bank)
        for (Pen& pen : sprite) {
            seed = seed * 1103515245 + 12345;
            pen = Pen(static_cast<int>(seed >> 16) % Pen::Count);
        }
    for (const Figure figure : {Figure(3, {4, 4}), Figure(1, {1, 3}), Figure(126, {4, 1})}) {
        const PlusSpriteGrid grid = plusSpriteGrid(figure.shape());
        const Bytes bytes = plusSpriteBytes(bank, figure);
        ASSERT_EQ(bytes.size(), std::size_t(grid.count() * Plus_Sprite_Bytes));
        for (int k = 0; k < grid.count(); ++k)
            for (int y = 0; y < Plus_Sprite_Side; ++y)
                for (int x = 0; x < Plus_Sprite_Side; ++x) {
                    const int fx = grid.x(k) + x, fy = grid.y(k) + y;
                    const int slot = figure.first() + fy / Sprite_Rows * figure.shape().across +
                                     fx / Sprite_Columns;
                    const bool inside = fx < figure.width() && slot < Bank_Slots;
                    const int pen =
                        inside ? bank[slot][fy % Sprite_Rows * Sprite_Columns + fx % Sprite_Columns]
                                     .number()
                               : 0;
                    ASSERT_EQ(bytes[std::size_t(k * Plus_Sprite_Bytes + y * 16 + x)], pen)
                        << figure.first() << " sprite " << k << " (" << x << ", " << y << ")";
                }
    }
}

// The 15 sprite colours are pens 1..15's inks as the Plus shows them (off, half, full: 0, 6, F),
// pen 0's left out: it is the ASIC's transparent colour.
TEST(PlusSprites, ColoursAreThePensInksInTwelveBits) {
    Palette palette = cpc::Default_Inks;
    palette[0] = FirmwareColor(26);
    palette[1] = FirmwareColor(3);   // red: &060
    palette[2] = FirmwareColor(9);   // green: &600
    palette[3] = FirmwareColor(14);  // pastel blue: &66F
    palette[15] = FirmwareColor(25); // pastel yellow: &FF6
    const auto colors = plusSpriteColors(palette);
    EXPECT_EQ(colors[0].word(), 0x060);
    EXPECT_EQ(colors[1].word(), 0x600);
    EXPECT_EQ(colors[2].word(), 0x66F);
    EXPECT_EQ(colors[14].word(), 0xFF6);
    for (int pen = 1; pen < Pen::Count; ++pen)
        EXPECT_EQ(colors[std::size_t(pen - 1)], cpc::plusColorOf(palette[std::size_t(pen)]));
}

// The file: AMSDOS's header loading at &8000, then frames, sprites a frame, across, down, the
// magnification x4 / x1, the 15 colours in &6422's byte order, each hardware sprite's place, and
// the frames' sprites one after the other.
TEST(PlusSprites, FileHoldsItsHeaderColoursPlacesAndFrames) {
    SpriteBank bank{};
    for (int sprite = 1; sprite <= 12; ++sprite)
        bank[sprite].fill(Pen(sprite));
    Palette palette = cpc::Default_Inks;
    palette[1] = FirmwareColor(5);  // mauve: &06F, bytes 6F 00
    palette[2] = FirmwareColor(21); // lime: &F60, bytes 60 0F
    const Animation walk{"walk", 1, {3, 2}, Playback::Loop, {8, 12}};
    const std::vector<Figure> frames = animationFigures(walk);
    const Bytes file = plusSpriteFile(bank, palette, frames, Plus_Sprite_Name);

    const auto header = cpc::readAmsdosHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->loadAddress, 0x8000);
    const Bytes data(file.begin() + cpc::Amsdos_Header_Size, file.end());
    ASSERT_EQ(data.size(), 5 + 30 + 2 * 4 + 2 * 4 * 256u);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 9),
              (Bytes{2, 4, 2, 2, 0x0D, 0x6F, 0x00, 0x60, 0x0F}));
    for (int c = 0; c < Plus_Sprite_Colors; ++c) {
        const auto bytes = cpc::plusColorOf(palette[std::size_t(c + 1)]).bytes();
        EXPECT_EQ(data[std::size_t(5 + 2 * c)], bytes[0]);
        EXPECT_EQ(data[std::size_t(6 + 2 * c)], bytes[1]);
    }
    EXPECT_EQ(Bytes(data.begin() + 35, data.begin() + 43), (Bytes{0, 0, 16, 0, 0, 16, 16, 16}));
    Bytes sprites;
    for (const Figure& frame : frames) {
        const Bytes bytes = plusSpriteBytes(bank, frame);
        sprites.insert(sprites.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(Bytes(data.begin() + 43, data.end()), sprites);
    // Frame 1's sprite 3 (bottom right) holds sprite 12 in its left half.
    EXPECT_EQ(data[43 + 256 * 7], 12);
    EXPECT_EQ(data[43 + 256 * 7 + 8], 0);
}

} // namespace
} // namespace quill
