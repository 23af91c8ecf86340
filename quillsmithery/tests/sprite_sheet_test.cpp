#include "quillsmithery/model/sprite_sheet.h"
#include "quillsmithery/ui/sprite_sheet_png.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

using Kind = SheetRefusal::Kind;

Sprite filled(int pen) {
    Sprite sprite;
    sprite.fill(Pen(pen));
    return sprite;
}

// A sheet of pens as an indexed picture.
SheetPixels indexedSheet(const PenPicture& pens) {
    SheetPixels sheet{pens.width, pens.height, true, {}, {}};
    sheet.pixels.assign(pens.pens.begin(), pens.pens.end());
    return sheet;
}

// The same sheet in colours: each pen as its ink's display colour.
SheetPixels colorSheet(const PenPicture& pens, const Palette& palette) {
    SheetPixels sheet{pens.width, pens.height, false, {}, {}};
    for (const std::uint8_t pen : pens.pens) {
        const auto c = cpc::displayColorOf(palette[pen]);
        sheet.pixels.push_back(0xFF000000u | c.red << 16 | c.green << 8 | c.blue);
    }
    return sheet;
}

// Inks of 16 different colours, so that a colour sheet tells every pen apart.
Palette distinctInks() {
    Palette inks;
    for (int pen = 0; pen < Pen::Count; ++pen)
        inks[pen] = FirmwareColor(pen + 10);
    return inks;
}

SpriteBank sampleBank() {
    SpriteBank bank{};
    bank[1] = filled(3);
    bank[2][5] = Pen(15); // one pixel off pen 0
    // Sprite 3 unused between; sprite 4 of every pen.
    for (int p = 0; p < Sprite_Pixels; ++p)
        bank[4][p] = Pen(p % 16);
    return bank;
}

TEST(SpriteSheet, ExportedSheetCutIntoAnEmptyBankGivesTheBankBack) {
    const SpriteBank bank = sampleBank();
    const auto sprites = sheetSprites(bank);
    ASSERT_EQ(sprites.size(), 4u); // 1..4, the unused sprite 3 kept in its place
    for (const bool wide : {false, true})
        for (const int columns : {1, 3, 16}) {
            const PenPicture pens = sheetPicture(sprites, {columns, wide});
            const int shown = std::min(columns, 4);
            EXPECT_EQ(pens.width, shown * (wide ? 16 : 8));
            EXPECT_EQ(pens.height, (4 + shown - 1) / shown * 16);
            for (const auto& sheet : {indexedSheet(pens), colorSheet(pens, distinctInks())}) {
                const auto cut = cutSheet(sheet, {wide, false, 1}, distinctInks());
                ASSERT_TRUE(std::holds_alternative<CutSheet>(cut)) << columns << wide;
                SpriteBank back{};
                const auto& got = std::get<CutSheet>(cut).sprites;
                std::copy(got.begin(), got.end(), back.begin() + 1);
                EXPECT_EQ(back, bank) << columns << wide << sheet.indexed;
            }
        }
    EXPECT_TRUE(sheetSprites(SpriteBank{}).empty());
}

TEST(SpriteSheet, ColorsOfEveryConventionAreTheCpcColors) {
    EXPECT_EQ(cpcColorOf(0x000000), FirmwareColor(0));
    EXPECT_EQ(cpcColorOf(0x0000FF), FirmwareColor(2));
    EXPECT_EQ(cpcColorOf(0x808080), FirmwareColor(13));
    EXPECT_EQ(cpcColorOf(0x848484), FirmwareColor(13));
    EXPECT_EQ(cpcColorOf(0xF4F4F4), FirmwareColor(26));
    EXPECT_EQ(cpcColorOf(0xFFF480), FirmwareColor(9 * 2 + 3 * 2 + 1));
    for (const std::uint32_t off : {0x7F7F7Fu, 0x000001u, 0xFE0000u, 0x00C000u})
        EXPECT_EQ(cpcColorOf(off), std::nullopt) << std::hex << off;
}

TEST(SpriteSheet, SheetPaletteTakesColorsInTheOrderTheyAppear) {
    // Two cells of 8 x 16: the first cell transparent but for one pixel of bright red, the
    // second all 00/80/FF blue.
    SheetPixels sheet{16, 16, false, std::vector<std::uint32_t>(256, 0x00123456), {}};
    sheet.pixels[3] = 0xFFFF0000;
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            sheet.pixels[y * 16 + x] = 0xFF000080;
    const auto cut = cutSheet(sheet, {false, true, 1}, cpc::Default_Inks);
    ASSERT_TRUE(std::holds_alternative<CutSheet>(cut));
    const auto& result = std::get<CutSheet>(cut);
    EXPECT_EQ(result.sprites[0][3], Pen(1));
    EXPECT_EQ(result.sprites[0][0], Pen(0));
    EXPECT_EQ(result.sprites[1], filled(2));
    Palette expected = cpc::Default_Inks;
    expected[1] = FirmwareColor(6); // bright red
    expected[2] = FirmwareColor(1); // blue
    EXPECT_EQ(result.palette, expected);
}

// An indexed sheet's inks are its table's, for the pens it uses; an entry the table lacks or
// leaves transparent keeps the ink.
TEST(SpriteSheet, IndexedSheetPaletteTakesTheTableOfThePensUsed) {
    SheetPixels sheet{8, 16, true, std::vector<std::uint32_t>(128, 0), {0xFF00FF00, 0x00FF0000}};
    sheet.pixels[1] = 1;
    sheet.pixels[2] = 5;
    sheet.pixels[3] = 0;
    const auto cut = cutSheet(sheet, {false, true, 1}, cpc::Default_Inks);
    ASSERT_TRUE(std::holds_alternative<CutSheet>(cut));
    Palette expected = cpc::Default_Inks;
    expected[0] = FirmwareColor(18); // bright green
    EXPECT_EQ(std::get<CutSheet>(cut).palette, expected);
    EXPECT_EQ(std::get<CutSheet>(cut).sprites[0][2], Pen(5));

    sheet.colorTable[0] = 0xFF7F0000;
    EXPECT_EQ(std::get<SheetRefusal>(cutSheet(sheet, {false, true, 1}, cpc::Default_Inks)),
              (SheetRefusal{.kind = Kind::NotCpcColors, .colors = {0x7F0000}, .cells = {1}}));
}

TEST(SpriteSheet, PaddingCellsAfterTheLastUsedOneAreLeftOut) {
    // 127 sprites on 16 columns take 8 rows: the 128th cell is padding, so they fit from 1.
    std::vector<Sprite> sprites(127, filled(2));
    const auto sheet = indexedSheet(sheetPicture(sprites, {}));
    const auto cut = cutSheet(sheet, {}, cpc::Default_Inks);
    ASSERT_TRUE(std::holds_alternative<CutSheet>(cut));
    EXPECT_EQ(std::get<CutSheet>(cut).sprites.size(), 127u);
    EXPECT_EQ(std::get<SheetRefusal>(cutSheet(sheet, {false, false, 2}, cpc::Default_Inks)),
              (SheetRefusal{.kind = Kind::TooManySprites, .count = 127, .firstSprite = 2}));
}

struct RefusalCase {
    const char* name;
    SheetPixels sheet;
    SheetReading reading;
    SheetRefusal refusal;
    std::string text;
};

SheetPixels plain(int width, int height, bool indexed, std::uint32_t value) {
    return {width, height, indexed,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, value),
            indexed ? std::vector<std::uint32_t>(16, 0xFF000000) : std::vector<std::uint32_t>{}};
}

SheetPixels with(SheetPixels sheet, int x, int y, std::uint32_t value) {
    sheet.pixels[static_cast<std::size_t>(y) * sheet.width + x] = value;
    return sheet;
}

// 17 cells, each of one CPC colour of its own.
SheetPixels seventeenColors() {
    SheetPixels sheet = plain(8 * 17, 16, false, 0);
    for (std::size_t p = 0; p < sheet.pixels.size(); ++p) {
        const auto c = cpc::displayColorOf(FirmwareColor(static_cast<int>(p % 136 / 8)));
        sheet.pixels[p] = 0xFF000000u | c.red << 16 | c.green << 8 | c.blue;
    }
    return sheet;
}

// A sheet looks wide only when its width is whole wide cells and every pixel pair is equal.
TEST(SpriteSheet, LooksWideWhenEveryPixelPairIsEqual) {
    const auto pairs = [](int width, int height) {
        SheetPixels sheet{width, height, true, {}, {}};
        for (int p = 0; p < width * height; ++p)
            sheet.pixels.push_back(static_cast<std::uint32_t>(p / 2 % 16));
        return sheet;
    };
    SheetPixels oddPair = pairs(32, 16);
    oddPair.pixels[16 * 32 - 1] = 99; // the last pixel of the last row
    const struct {
        SheetPixels sheet;
        bool wide;
    } cases[] = {{pairs(16, 16), true},  {pairs(32, 48), true}, {oddPair, false},
                 {pairs(24, 16), false}, {pairs(8, 16), false}, {SheetPixels{}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(looksWide(c.sheet), c.wide) << c.sheet.width << " x " << c.sheet.height;
}

TEST(SpriteSheet, RefusalsNameWhatIsWrong) {
    const std::vector<RefusalCase> cases{
        {"width not whole cells",
         plain(12, 16, true, 1),
         {},
         {Kind::NotWholeCells, 12, 16},
         "La planche mesure 12 × 16 pixels : ce n'est pas un nombre entier de cases de 8 × 16 "
         "pixels (16 × 16 en double largeur)."},
        {"height not whole cells", plain(8, 17, true, 1), {}, {Kind::NotWholeCells, 8, 17}, {}},
        {"double width of 8", plain(24, 16, true, 1), {true}, {Kind::NotWholeCells, 24, 16}, {}},
        {"unequal pair",
         with(plain(32, 16, true, 1), 16 + 5, 3, 2),
         {true},
         {.kind = Kind::UnequalPairs, .cell = 2},
         "La planche n'est pas en double largeur : dans la case 2, les deux moitiés d'un pixel "
         "diffèrent."},
        {"index 16",
         with(plain(16, 16, true, 1), 9, 0, 16),
         {},
         {.kind = Kind::IndexTooLarge, .count = 16, .cell = 2},
         "La planche utilise l'indice de couleur 16 (case 2) : les encres vont de 0 à 15."},
        {"colours not in the palette",
         with(with(with(plain(16, 16, false, 0xFF000080), 9, 0, 0xFF00FF80), 1, 1, 0xFF123456), 10,
              0, 0x80000080),
         {},
         {.kind = Kind::MissingColors,
          .colors = {0x123456, 0x00FF80, 0x80000080},
          .cells = {1, 2, 2}},
         "Couleurs de la planche absentes de la palette : #123456 (case 1), #00FF80 (case 2), "
         "#00008080 (case 2)."},
        {"sheet palette of a colour not the CPC's",
         with(plain(8, 16, false, 0xFF000000), 0, 0, 0xFF7F7F7F),
         {false, true},
         {.kind = Kind::NotCpcColors, .colors = {0x7F7F7F}, .cells = {1}},
         "Couleurs de la planche qui ne sont pas des couleurs du CPC : #7F7F7F (case 1)."},
        {"sheet palette of 17 colours",
         seventeenColors(),
         {false, true},
         {.kind = Kind::TooManyColors, .count = 17},
         "La planche a 17 couleurs : une palette n'en a que 16."},
        {"sprites past 127",
         plain(8, 32, true, 1),
         {false, false, 127},
         {.kind = Kind::TooManySprites, .count = 2, .firstSprite = 127},
         "La planche a 2 sprites : depuis le sprite 127, ils ne tiennent pas jusqu'au sprite "
         "127."},
    };
    for (const auto& c : cases) {
        const auto cut = cutSheet(c.sheet, c.reading, cpc::Default_Inks);
        ASSERT_TRUE(std::holds_alternative<SheetRefusal>(cut)) << c.name;
        EXPECT_EQ(std::get<SheetRefusal>(cut), c.refusal) << c.name;
        if (!c.text.empty()) {
            EXPECT_EQ(ui::sheetRefusalText(c.refusal).toStdString(), c.text) << c.name;
        }
    }
}

// The clipboard's pictures come in any size: read by the sheet's rules, cell by cell, the last
// column and row of cells cut short (a 10 x 17 picture has cells 1 2 / 3 4).
TEST(SpriteSheet, PicturesOfAnySizeBecomePensOrAreRefused) {
    const PenPicture pens{3, 2, {0, 1, 2, 15, 3, 4}};
    const std::vector<std::optional<Pen>> expected{Pen(0), Pen(1), Pen(2), Pen(15), Pen(3), Pen(4)};
    for (const auto& picture : {indexedSheet(pens), colorSheet(pens, distinctInks())}) {
        const auto read = picturePens(picture, distinctInks());
        ASSERT_TRUE(std::holds_alternative<BlockPicture>(read)) << picture.indexed;
        EXPECT_EQ(std::get<BlockPicture>(read).width, 3);
        EXPECT_EQ(std::get<BlockPicture>(read).pens, expected) << picture.indexed;
    }

    PenPicture odd{10, 17, std::vector<std::uint8_t>(170, 3)};
    odd.pens[16 * 10 + 9] = 7; // cell 4's only pixel
    const auto missing = picturePens(colorSheet(odd, distinctInks()), cpc::Default_Inks);
    ASSERT_TRUE(std::holds_alternative<SheetRefusal>(missing));
    EXPECT_EQ(std::get<SheetRefusal>(missing).cells, (std::vector<int>{1, 4}));
    odd.pens[16 * 10 + 9] = 16;
    const auto index = picturePens(indexedSheet(odd), cpc::Default_Inks);
    ASSERT_TRUE(std::holds_alternative<SheetRefusal>(index));
    EXPECT_EQ(std::get<SheetRefusal>(index),
              (SheetRefusal{.kind = Kind::IndexTooLarge, .count = 16, .cell = 4}));
}

} // namespace
} // namespace quill
