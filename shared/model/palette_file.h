#pragma once

#include "hardware_colors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cpc {

// A palette file: one byte per pen, its hardware colour number, then CR LF. 18 bytes.
inline constexpr std::size_t Palette_File_Size = Pen::Count + 2;

// Pens 0..15 from the first 16 bytes, each a hardware colour; nothing when one has no colour.
std::optional<Palette> paletteFromBytes(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> savePaletteFile(const Palette& palette);

// What the palette tool's reading made of a file.
struct PartlyLoadedPalette {
    Palette palette;
    int pensLoaded = 0;             // pens 0 .. pensLoaded - 1 took the file's colours
    bool stoppedAtNonColor = false; // byte `pensLoaded` is no colour (27 and up)
};

// The palette tool's reading: pens take the bytes from the start of the file in turn, and the
// reading stops at the end of the bytes or at the first byte without a colour (27 and up), so
// that pen and all later pens keep what they had. Bytes after the sixteenth are not read.
PartlyLoadedPalette loadPaletteFilePartly(std::span<const std::uint8_t> bytes,
                                          const Palette& current);

} // namespace cpc
