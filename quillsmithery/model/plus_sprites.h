#pragma once

#include "figure.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/plus_colors.h"
#include "shared/model/source_text.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A figure as the CPC Plus's hardware sprites, which its ASIC draws over the screen by itself:
// 16 sprites of 16 x 16 pixels, one byte a pixel (its colour in the low nibble; 0 transparent,
// 1..15 the sprite palette at &6422). A standard CPC has no such sprites.
namespace quill {

inline constexpr int Plus_Sprite_Side = 16;
inline constexpr int Plus_Sprite_Bytes = Plus_Sprite_Side * Plus_Sprite_Side;
inline constexpr int Plus_Sprite_Count = 16; // the ASIC's
inline constexpr int Plus_Sprite_Colors = Pen::Count - 1;

// The ASIC counts X in Mode 2 pixels and Y in scan lines: magnified x4 across and x1 down
// (&6004 + 8n: bits 3-2 = 11, bits 1-0 = 01), a sprite pixel is exactly a Mode 0 pixel.
inline constexpr std::uint8_t Plus_Sprite_Magnification = 0b1101;

// The hardware sprites a figure takes, row by row: one holds 2 x 1 of the bank's 8 x 16
// sprites; a figure of an odd number of sprites across leaves the right half of its last
// column's hardware sprites transparent.
struct PlusSpriteGrid {
    int across;
    int down;

    constexpr int count() const { return across * down; }
    // Where hardware sprite k goes from the figure's top left: Mode 0 pixels across (4 times as
    // many of the ASIC's X), lines down.
    constexpr int x(int k) const { return k % across * Plus_Sprite_Side; }
    constexpr int y(int k) const { return k / across * Plus_Sprite_Side; }
};
constexpr PlusSpriteGrid plusSpriteGrid(BlockShape shape) {
    return {(shape.across * Sprite_Columns + Plus_Sprite_Side - 1) / Plus_Sprite_Side,
            (shape.down * Sprite_Rows + Plus_Sprite_Side - 1) / Plus_Sprite_Side};
}
// The largest figure takes half the ASIC's sprites: no figure needs more than it has.
static_assert(plusSpriteGrid({BlockShape::Max_Side, BlockShape::Max_Side}).count() <=
              Plus_Sprite_Count);

// The figure's hardware sprites, Plus_Sprite_Bytes each, in its grid's order: pixel (x, y) of
// sprite k at 256 k + 16 y + x, the pen as it is (a Mode 0 pen is 0..15, so it always fits the
// low nibble); pen 0, the ASIC's transparent colour, also where the figure ends.
std::vector<std::uint8_t> plusSpriteBytes(const SpriteBank& bank, const Figure& figure);

// Sprite colours 1..15: the inks of pens 1..15 as the Plus shows them.
std::array<cpc::PlusColor, Plus_Sprite_Colors> plusSpriteColors(const Palette& palette);

// The frames of an animation as figures, for the export.
std::vector<Figure> animationFigures(const Animation& animation);

// The export's bytes for frames of one shape (an animation's, or one figure): a header, then
// each frame's hardware sprites (plusSpriteBytes) one after the other. The header: the frames'
// count, the hardware sprites a frame, the grid's across and down, the magnification byte
// (&6004 + 8n takes it), the 15 colours (2 bytes each in the order &6422 takes them: red << 4
// | blue, then green), then for each hardware sprite of a frame its x and y (PlusSpriteGrid).
std::vector<std::uint8_t> plusSpriteData(const SpriteBank& bank, const Palette& palette,
                                         std::span<const Figure> frames);
// Where the file loads: above the ASIC's page (&4000..&7FFF), whose registers hide the RAM there
// while a game copies the sprites in, and below HIMEM (&A67B).
inline constexpr std::uint16_t Plus_Sprite_Address = 0x8000;
inline constexpr std::size_t Longest_Plus_Sprite_Data = cpc::disc::Disc_Himem - Plus_Sprite_Address;
// Those bytes after the header AMSDOS writes for SAVE "name",B,&8000,n; the command line's header
// names the file as it is called when the CPC can take that name, PLUSSPR.BIN otherwise.
inline const cpc::disc::AmsdosName Plus_Sprite_Name = *cpc::disc::amsdosName("PLUSSPR.BIN");
std::vector<std::uint8_t> plusSpriteFile(const SpriteBank& bank, const Palette& palette,
                                         std::span<const Figure> frames,
                                         const cpc::disc::AmsdosName& name);

// The same for a game's source: "plus_0" ... a block a frame (its hardware sprites one after
// the other), "plus_frames" their addresses, "plus_frame_count", "plus_sprite_count" (a
// frame's), "plus_across", "plus_down" and "plus_magnification" under a comment saying the
// layout, "plus_places" (each hardware sprite's x and y) and "plus_colors", the 15 colours as
// the ASIC's words &0GRB.
std::vector<cpc::ByteBlock> plusSpriteSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                                   std::span<const Figure> frames);

} // namespace quill
