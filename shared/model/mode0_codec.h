#pragma once

#include "hardware_colors.h"

#include <array>
#include <cstdint>

namespace cpc {

// A Mode 0 screen byte shows two pixels; the four bits of each pen are spread over the byte:
//   bit  7  6  5  4  3  2  1  0
//   pen  L0 R0 L2 R2 L1 R1 L3 R3
struct PenPair {
    Pen left;
    Pen right;

    friend constexpr bool operator==(PenPair, PenPair) = default;
};

constexpr std::uint8_t encodeMode0(Pen left, Pen right) {
    auto spread = [](int pen) {
        return ((pen & 1) << 7) | ((pen & 4) << 3) | ((pen & 2) << 2) | ((pen & 8) >> 2);
    };
    return static_cast<std::uint8_t>(spread(left.number()) | (spread(right.number()) >> 1));
}

constexpr PenPair decodeMode0(std::uint8_t byte) {
    auto gather = [](int bits) {
        return ((bits >> 7) & 1) | ((bits >> 2) & 2) | ((bits >> 3) & 4) | ((bits << 2) & 8);
    };
    return {Pen(gather(byte)), Pen(gather(byte << 1))};
}

// The pixel-pair code of a byte: left pen x 100 + right pen.
constexpr int pixelPairCode(PenPair pair) {
    return pair.left.number() * 100 + pair.right.number();
}

// Byte value -> pixel-pair code, filled when the program is compiled; entry 256 stays 0 and
// is never consulted.
inline constexpr std::array<std::int32_t, 257> Mode0_Table = [] {
    std::array<std::int32_t, 257> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = pixelPairCode(decodeMode0(static_cast<std::uint8_t>(byte)));
    return table;
}();

} // namespace cpc
