// Pictures cut into figures of sprites: the grid, the pixels read, the colours made pens, the
// refusals.
#include "quillsmithery/model/picture_import.h"
#include "quillsmithery/ui/picture_frames.h"
#include "quillsmithery/ui/sprite_sheet_png.h"

#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace quill::ui {
namespace {

using Kind = PictureRefusal::Kind;

QRgb inkRgb(const Palette& inks, int pen) {
    const auto c = cpc::displayColorOf(inks[pen]);
    return qRgb(c.red, c.green, c.blue);
}

PictureImport imported(const QImage& picture, const PictureImportChoices& choices,
                       const Palette& inks = cpc::Default_Inks) {
    auto result = importPicture(importedPicture(picture), choices, inks);
    EXPECT_TRUE(std::holds_alternative<PictureImport>(result));
    return std::get<PictureImport>(std::move(result));
}

QImage filledPicture(int width, int height, QRgb color) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

// A sheet the PNG export wrote, in the bank's own inks, imported as a picture: the same pens as
// the sheet import gives, 1:1 and with wide pixels.
TEST(PictureImport, SheetInTheBanksColoursGivesTheSheetImportsPens) {
    SpriteBank bank{};
    for (int p = 0; p < Sprite_Pixels; ++p) {
        bank[1][p] = Pen(p % 16);
        bank[2][p] = Pen(p / 8 % 16);
        bank[3][p] = Pen((p * 7) % 16);
    }
    Palette inks = cpc::Default_Inks;
    inks[14] = FirmwareColor(3); // no ink twice but 1 and 14's yellow, which the lowest pen takes
    for (const bool wide : {false, true}) {
        const auto png = sheetPng(bank, inks, {3, wide});
        const auto cut = readSheetPng(png, {wide, false, 1}, inks);
        ASSERT_TRUE(std::holds_alternative<CutSheet>(cut));
        const QImage picture = QImage::fromData(png.data(), int(png.size()), "png");
        PictureImportChoices choices;
        choices.grid = {Sprite_Columns * (wide ? 2 : 1), Sprite_Rows};
        choices.reading = wide ? PixelReading::Wide : PixelReading::OneToOne;
        for (const auto method : {cpc::ConversionMethod::Nearest, cpc::ConversionMethod::Thresholds,
                                  cpc::ConversionMethod::FloydSteinberg}) {
            choices.colours.method = method;
            const PictureImport frames = imported(picture, choices, inks);
            EXPECT_EQ(frames.figure, (BlockShape{1, 1}));
            EXPECT_EQ(frames.sprites, std::get<CutSheet>(cut).sprites) << wide;
            EXPECT_EQ(frames.palette, inks);
        }
    }
}

// The edge of a drawing smoothed against its background: each mixed colour goes to the ink
// nearest it, never to pen 0 when it is under half transparent.
TEST(PictureImport, AntiAliasedEdgesGoToTheirNearestInks) {
    const struct {
        QRgb color;
        int pen; // of the default inks
    } cases[] = {
        {qRgb(0xF0, 0x10, 0x08), 3},        // bright red, a little off
        {qRgb(0x0C, 0x0A, 0x10), 5},        // black
        {qRgb(0xF8, 0xF0, 0xF0), 4},        // white
        {qRgb(0x20, 0xE0, 0x30), 12},       // bright green
        {qRgba(0xF4, 0xF4, 0x00, 0x90), 1}, // bright yellow, a little transparent
        {qRgb(0xD0, 0xD8, 0x10), 1},        // yellow, a little dark
        {qRgb(0x10, 0x08, 0x70), 0},        // dark blue: pen 0's ink, as a sheet gives it
    };
    for (const auto& c : cases) {
        const PictureImport frames = imported(filledPicture(3, 2, c.color), {});
        EXPECT_EQ(frames.sprites[0][0], Pen(c.pen)) << std::hex << c.color;
        EXPECT_EQ(frames.sprites[0][Sprite_Columns + 2], Pen(c.pen)) << std::hex << c.color;
        // Past the frame, pen 0.
        EXPECT_EQ(frames.sprites[0][3], Pen(0));
    }
}

// Pixels that become pen 0: alpha under half, the colour named (beside it); none of them once
// transparency is off, the pixels that are not opaque then over black.
TEST(PictureImport, AlphaAndNamedBackgroundBecomePenZero) {
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0xF4, 0, 0, 0x00));
    picture.setPixel(1, 0, qRgba(0xF4, 0, 0, 0x7F));
    picture.setPixel(2, 0, qRgba(0xF4, 0, 0, 0x80));
    picture.setPixel(3, 0, qRgb(0xFF, 0x00, 0xFF));
    const struct {
        bool alpha;
        std::optional<std::uint32_t> background;
        std::array<int, 4> pens;
    } cases[] = {
        {true, std::nullopt, {0, 0, 3, 7}},
        {true, 0xFF00FF, {0, 0, 3, 0}},
        {false, std::nullopt, {5, 9, 9, 7}}, // half red over black: dark red
        {false, 0xFF00FF, {5, 9, 9, 0}},
    };
    Palette inks = cpc::Default_Inks;
    inks[9] = FirmwareColor(3);
    for (const auto& c : cases) {
        PictureImportChoices choices;
        choices.colours.alphaTransparent = c.alpha;
        choices.colours.transparentColor = c.background;
        const PictureImport frames = imported(picture, choices, inks);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(frames.sprites[0][x], Pen(c.pens[x])) << c.alpha << " pixel " << x;
    }
}

// A sheet of 3 x 2 frames of 5 x 4 pixels, from (2, 1), one pixel apart across and two down,
// each frame one colour and the gaps another:
//   . . . . . . . . . . . . . . . . . . .
//   . . A A A A A g B B B B B g C C C C C
//   ... (4 rows) then 2 rows of gap, then D E F
TEST(PictureImport, OffsetAndSpacingCutTheRightFrames) {
    const PictureGrid grid{5, 4, 2, 1, 1, 2};
    QImage picture = filledPicture(2 + 3 * 5 + 2 + 1, 1 + 2 * 4 + 2, qRgb(0, 0, 0));
    const int frameInks[] = {3, 4, 12, 7, 2, 6}; // pens of the default inks
    const GridCut cut = cutGrid(picture.width(), picture.height(), grid);
    ASSERT_EQ(cut.columns, 3);
    ASSERT_EQ(cut.rows, 2);
    EXPECT_EQ(cut.frame(4), (PictureRect{2 + 6, 1 + 6, 5, 4}));
    for (int k = 0; k < 6; ++k) {
        const PictureRect r = cut.frame(k);
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                picture.setPixel(x, y, inkRgb(cpc::Default_Inks, frameInks[k]));
    }
    PictureImportChoices choices;
    choices.grid = grid;
    choices.first = 10;
    const PictureImport frames = imported(picture, choices);
    ASSERT_EQ(frames.sprites.size(), 6u);
    EXPECT_EQ(frames.first, 10);
    for (int k = 0; k < 6; ++k)
        for (int p = 0; p < Sprite_Pixels; ++p) {
            const bool inside = p % Sprite_Columns < 5 && p / Sprite_Columns < 4;
            ASSERT_EQ(frames.sprites[k][p], Pen(inside ? frameInks[k] : 0)) << k << " " << p;
        }

    // Frames cut to the picture's edge: the last that fits whole, none past it.
    const struct {
        int width, height;
        PictureGrid grid;
        int columns, rows;
    } edges[] = {
        {16, 16, {}, 1, 1},               // the whole picture
        {16, 16, {0, 0, 3, 4}, 1, 1},     // from the offset to the edge
        {16, 16, {8, 16, 0, 0, 1}, 1, 1}, // the second would need 17
        {17, 16, {8, 16, 0, 0, 1}, 2, 1},
        {17, 16, {8, 16, 0, 0, 2}, 1, 1},
        {18, 16, {8, 16, 0, 0, 2}, 2, 1},
        {16, 16, {17, 16}, 0, 0},     // wider than the picture
        {16, 16, {8, 8, 9, 0}, 0, 0}, // the offset leaves no room
    };
    for (const auto& e : edges) {
        const GridCut edge = cutGrid(e.width, e.height, e.grid);
        EXPECT_EQ(edge.columns, e.columns) << e.width;
        EXPECT_EQ(edge.rows, e.rows) << e.width;
    }
}

// Square pixels read two across to one, and frames fitted to their figure.
TEST(PictureImport, PixelsReadWideOrFittedToTheFigure) {
    // 16 square pixels of red, then 14 of white: 15 Mode 0 pixels across read wide.
    QImage picture = filledPicture(30, 16, qRgb(0xF4, 0, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 30; ++x)
            picture.setPixel(x, y, qRgb(0xF4, 0xF4, 0xF4));
    PictureImportChoices choices;
    choices.reading = PixelReading::Wide;
    PictureImport frames = imported(picture, choices);
    EXPECT_EQ(frames.figure, (BlockShape{2, 1}));
    EXPECT_EQ(frames.sprites[0][7], Pen(3));
    EXPECT_EQ(frames.sprites[1][0], Pen(4));
    EXPECT_EQ(frames.sprites[1][6], Pen(4));
    EXPECT_EQ(frames.sprites[1][7], Pen(0)); // past the 15 pixels read

    // Fitted into 1 x 1: in proportion, 8 x 8 Mode 0 pixels centred, the rest pen 0.
    choices.reading = PixelReading::Fitted;
    choices.figure = BlockShape{1, 1};
    frames = imported(picture, choices);
    ASSERT_EQ(frames.sprites.size(), 1u);
    EXPECT_EQ(frames.sprites[0][0], Pen(0));
    EXPECT_EQ(frames.sprites[0][4 * Sprite_Columns], Pen(3));
    EXPECT_EQ(frames.sprites[0][4 * Sprite_Columns + 7], Pen(4));
    EXPECT_EQ(frames.sprites[0][12 * Sprite_Columns], Pen(0));
    // Without a figure, a large picture is fitted into 4 x 4 at most.
    choices.figure.reset();
    EXPECT_EQ(imported(filledPicture(400, 300, qRgb(0, 0, 0)), choices).figure, (BlockShape{4, 4}));
}

// Inks chosen for the picture: pen 0 keeps its ink and stays the transparent pen; pens 1 on take
// the picture's colours.
TEST(PictureImport, ChosenInksKeepPenZero) {
    QImage picture = filledPicture(8, 2, qRgba(0, 0, 0, 0));
    const QRgb colors[] = {qRgb(0x80, 0x80, 0x80), qRgb(0, 0x80, 0), qRgb(0xFF, 0x80, 0)};
    for (int x = 0; x < 6; ++x)
        picture.setPixel(x, 0, colors[x % 3]);
    PictureImportChoices choices;
    choices.colours.chooseInks = true;
    Palette inks = cpc::Default_Inks;
    inks[0] = FirmwareColor(26);
    for (const auto method : {cpc::ConversionMethod::Nearest, cpc::ConversionMethod::Bayer}) {
        choices.colours.method = method;
        const PictureImport frames = imported(picture, choices, inks);
        EXPECT_EQ(frames.palette[0], FirmwareColor(26));
        std::set<int> chosen;
        for (int pen = 1; pen <= 3; ++pen)
            chosen.insert(frames.palette[pen].number());
        EXPECT_EQ(chosen, (std::set{9, 13, 15}));
        // The pens past those the picture needs keep their inks.
        for (int pen = 4; pen < Pen::Count; ++pen)
            EXPECT_EQ(frames.palette[pen], inks[pen]) << pen;
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(inkRgb(frames.palette, frames.sprites[0][x].number()),
                      inkRgb(frames.palette, frames.sprites[0][x % 3].number()));
        EXPECT_NE(frames.sprites[0][0], Pen(0));
        EXPECT_EQ(frames.sprites[0][6], Pen(0));
        EXPECT_EQ(frames.sprites[0][Sprite_Columns], Pen(0));
    }
}

TEST(PictureImport, FramesThatCannotGoIntoTheBankAreRefused) {
    const struct {
        long long frames;
        BlockShape figure;
        int first;
        std::optional<PictureRefusal> refusal;
    } cases[] = {
        {0, {1, 1}, 1, PictureRefusal{.kind = Kind::NoFrame}},
        {1, {5, 1}, 1, PictureRefusal{.kind = Kind::FigureTooLarge, .across = 5, .down = 1}},
        {1, {4, 5}, 1, PictureRefusal{.kind = Kind::FigureTooLarge, .across = 4, .down = 5}},
        {1, {4, 4}, 112, std::nullopt}, // sprites 112..127
        {1,
         {4, 4},
         113,
         PictureRefusal{
             .kind = Kind::TooManySprites, .across = 4, .down = 4, .count = 16, .first = 113}},
        {127, {1, 1}, 1, std::nullopt},
        {1LL << 40,
         {2, 2},
         1,
         PictureRefusal{
             .kind = Kind::TooManySprites, .across = 2, .down = 2, .count = 4LL << 40, .first = 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placementRefusal(c.frames, c.figure, c.first), c.refusal) << c.frames;

    // A frame over 4 x 4 sprites when the figure is left to it.
    const auto large =
        importPicture(importedPicture(filledPicture(33, 16, qRgb(0, 0, 0))), {}, cpc::Default_Inks);
    EXPECT_EQ(std::get<PictureRefusal>(large).kind, Kind::FigureTooLarge);
    EXPECT_EQ(pictureRefusalText(std::get<PictureRefusal>(large)),
              "Une figure de 5 × 1 sprites est trop grande : 4 × 4 au plus.");
}

TEST(PictureImport, DurationsAreOneForAllOrOneAFrame) {
    const struct {
        const char* list;
        std::optional<std::vector<int>> durations;
    } cases[] = {
        {"8", std::vector{8, 8, 8}}, {"1,255,3", std::vector{1, 255, 3}},
        {"4,4", std::nullopt},       {"0", std::nullopt},
        {"256", std::nullopt},       {"5,,5", std::nullopt},
        {"5,5,5,", std::nullopt},    {"-1", std::nullopt},
        {"", std::nullopt},          {"7x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frameDurations(c.list, 3), c.durations) << c.list;
}

} // namespace
} // namespace quill::ui
