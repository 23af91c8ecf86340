#pragma once

#include "shared/model/screen_mode.h"

#include <cstdint>
#include <span>
#include <vector>

namespace prism::testing {

// The pen of pixel x of a line in the byte that holds it in `mode`, read as the CPC's
// documentation lays it out rather than by the program's decoder: each pixel keeps the bits of its
// pen at the places below, left pixel first, bit 0 first.
inline int penInByte(std::uint8_t byte, cpc::ScreenMode mode, int x) {
    static const std::vector<std::vector<int>> Bit_Places[] = {
        {{7, 3, 5, 1}, {6, 2, 4, 0}},
        {{7, 3}, {6, 2}, {5, 1}, {4, 0}},
        {{7}, {6}, {5}, {4}, {3}, {2}, {1}, {0}},
    };
    const auto& places = Bit_Places[mode.number()];
    const auto& bits = places[x % places.size()];
    int pen = 0;
    for (std::size_t bit = 0; bit < bits.size(); ++bit)
        pen |= ((byte >> bits[bit]) & 1) << bit;
    return pen;
}

// The pen of pixel (x, y) of screen memory in `mode`: line y starts at (y mod 8) x 2048 +
// (y div 8) x 80.
inline int penAt(std::span<const std::uint8_t> memory, cpc::ScreenMode mode, int x, int y) {
    const int perByte = mode.pixelsPerByte();
    return penInByte(memory[(y % 8) * 2048 + (y / 8) * 80 + x / perByte], mode, x);
}

} // namespace prism::testing
