#pragma once

#include "sprite_editor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quill {

// A sprite sheet: the sprites as 8 x 16 cells side by side, left to right and top to bottom,
// each pixel 1:1 or twice as wide (16 x 16 cells, as the CPC's Mode 0 shows them).
inline constexpr int Default_Sheet_Columns = 16;
inline constexpr int Max_Sheet_Cells = Bank_Slots;

struct SheetLayout {
    int columns = Default_Sheet_Columns;
    bool wide = false;
};

constexpr int sheetCellWidth(bool wide) {
    return wide ? 2 * Sprite_Columns : Sprite_Columns;
}

// Every cell of a sheet of 128 at double width, on one row or one column at most.
inline constexpr std::size_t Max_Sheet_Pixels =
    std::size_t{Max_Sheet_Cells} * sheetCellWidth(true) * Sprite_Rows;

// Sprites 1 up to the last used one, the unused ones between as cells of pen 0: a sheet keeps
// each sprite's place, so cutting it from sprite 1 into an empty bank gives the bank back
// (slot 0, never shown, stays out). Empty when no sprite is used.
std::vector<Sprite> sheetSprites(const SpriteBank& bank);

// A picture of pens, row by row from the top.
struct PenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pens;
};

// The sheet of those sprites; the last row's cells past them are pen 0. The columns are at
// least 1 and at most the sprites' count.
PenPicture sheetPicture(const std::vector<Sprite>& sprites, SheetLayout layout);

// A picture as decoded from outside: either indices into its colour table or colours, both
// row by row from the top. Colours are 0xAARRGGBB.
struct SheetPixels {
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> colorTable; // indexed only
};

struct SheetReading {
    // Told, never guessed: a double-width sheet is also a good 1:1 sheet of twice the cells.
    bool wide = false;
    // The inks become the sheet's colours: an indexed sheet's table, or a colour sheet's colours
    // in the order they appear from pen 0 (pen 1 when transparent pixels take pen 0). Otherwise
    // each colour must be an ink of `palette`, the lowest such pen taking it.
    bool takePalette = false;
    // Where the first cell goes (1..127): the cells must all fit up to sprite 127.
    int firstSprite = 1;
};

// What cutting a sheet gives: its sprites from the first cell, and its inks when they were
// asked for (pens the sheet does not use keep the palette's).
struct CutSheet {
    std::vector<Sprite> sprites;
    Palette palette;
};

// Why a sheet is refused, with the details the message gives. Cells count from 1, left to right
// and top to bottom.
struct SheetRefusal {
    enum class Kind {
        NotWholeCells,  // width x height
        UnequalPairs,   // cell: a double-width sheet whose two halves of a pixel differ
        IndexTooLarge,  // index, cell
        MissingColors,  // colors, cells
        NotCpcColors,   // colors, cells: the sheet's own palette asked for
        TooManyColors,  // count
        TooManySprites, // count, from firstSprite
    };
    Kind kind;
    int width = 0;
    int height = 0;
    int count = 0;
    int cell = 0;
    int firstSprite = 0;
    std::vector<std::uint32_t>
        colors{};             // 0xRRGGBB (0xAARRGGBB unless opaque), as they first appear
    std::vector<int> cells{}; // where each of them first appears
    bool operator==(const SheetRefusal&) const = default;
};

// The sheet's sprites, checked whole: nothing is taken unless everything fits. A fully
// transparent pixel is pen 0. Cells after the last one holding a pen other than 0 are the last
// row's padding and are left out, so that they neither count against sprite 127 nor clear
// sprites when the sheet goes into a bank that has some.
std::variant<CutSheet, SheetRefusal> cutSheet(const SheetPixels& sheet, SheetReading reading,
                                              const Palette& palette);

// A picture from outside (the clipboard's), of any size, as pens by the sheet's rules: an
// indexed one's indices are the pens, a colour one's colours must be inks of `palette`. Refused
// as a sheet is, its cells counted as a sheet's, the last ones cut short.
std::variant<BlockPicture, SheetRefusal> picturePens(const SheetPixels& picture,
                                                     const Palette& palette);

// The hardware colour a desktop colour stands for: each component exactly one of the levels
// pictures of the CPC are drawn in (00/80/FF, and the 00/84/F4 this suite shows), else none.
std::optional<FirmwareColor> cpcColorOf(std::uint32_t rgb);

// Whether a sheet to be read 1:1 may be one written with wide pixels: its width a whole number
// of wide cells, and every horizontal pair of pixels the same.
bool looksWide(const SheetPixels& sheet);

} // namespace quill
