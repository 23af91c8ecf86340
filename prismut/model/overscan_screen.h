#pragma once

#include "prismut/model/conversion_names.h"
#include "shared/disc/amsdos_disc.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace prism {

// The full screen's memory: &0040..&7CFF across banks 0 and 1, leaving the restart block below
// it and &8000 up to HIMEM free; inside it, holes of 64 and 768 bytes that no line uses.
inline constexpr int Overscan_Start = 0x0040;
inline constexpr int Overscan_End = 0x7D00;
inline constexpr std::size_t Overscan_Size = Overscan_End - Overscan_Start;

// Where byte x (0..95) of line y (0..271) lies in the CPC's memory: the CRTC counts the lines'
// characters L = &40 + 96 (y div 8) + x over a 32 KB screen, whose bit 11 picks the bank.
constexpr int overscanAddress(int y, int x) {
    const int l = 0x40 + 96 * (y >> 3) + x;
    return 0x4000 * (l >> 11) + 0x800 * (y & 7) + (l & 0x7FF);
}

// A CRTC register the full screen sets, with the firmware's value and the full screen's.
struct CrtcSetting {
    std::uint8_t reg, standard, overscan;
};
// R1 the characters of a line, R2 the horizontal sync, R6 the character rows shown, R7 the
// vertical sync, R12 and R13 the start (&0040 of a 32 KB screen); set in this order.
inline constexpr std::array<CrtcSetting, 6> Overscan_Crtc{{
    {1, 40, 48},
    {2, 46, 50},
    {6, 25, 34},
    {7, 30, 35},
    {12, 0x30, 0x0C},
    {13, 0x00, 0x20},
}};

// The picture's bytes from &0040 to &7CFF, the holes zeros; a line's bytes hold its pixels in
// the mode's encoding.
std::vector<std::uint8_t> overscanMemory(const PenPicture& picture, ScreenMode mode);

// The picture those bytes show in `mode`: the inverse of overscanMemory.
PenPicture pictureOfOverscanMemory(std::span<const std::uint8_t, Overscan_Size> memory,
                                   ScreenMode mode);

// The full-screen picture as a disc file: the AMSDOS header of a binary of `name` that loads at
// &0040, then its bytes.
std::vector<std::uint8_t> overscanFile(const PenPicture& picture, ScreenMode mode,
                                       const cpc::disc::AmsdosName& name);

} // namespace prism
