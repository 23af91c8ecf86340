#pragma once

#include "hardware_colors.h"

#include <array>
#include <cstdint>

namespace cpc {

// A colour of the CPC Plus's ASIC palette: 4 bits each of green, red and blue (levels 0..15),
// 4,096 colours in all. The ASIC holds it as the little-endian word &0GRB: red and blue in the
// first byte (red the high nibble), green in the low nibble of the second.
struct PlusColor {
    static constexpr int Levels = 16;
    static constexpr int Count = Levels * Levels * Levels;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr std::uint16_t word() const {
        return static_cast<std::uint16_t>(green << 8 | red << 4 | blue);
    }
    static constexpr PlusColor ofWord(std::uint16_t word) {
        return {static_cast<std::uint8_t>(word >> 4 & 15),
                static_cast<std::uint8_t>(word >> 8 & 15), static_cast<std::uint8_t>(word & 15)};
    }
    // The two bytes the ASIC's palette takes, in address order.
    constexpr std::array<std::uint8_t, 2> bytes() const {
        return {static_cast<std::uint8_t>(red << 4 | blue), green};
    }

    friend constexpr bool operator==(PlusColor, PlusColor) = default;
};

// On the desktop a level n shows as n x 17, so that level 15 is full white.
constexpr DisplayColor displayColorOf(PlusColor color) {
    return {static_cast<std::uint8_t>(color.red * 17), static_cast<std::uint8_t>(color.green * 17),
            static_cast<std::uint8_t>(color.blue * 17)};
}

// The Plus colour nearest to a desktop colour: each component's nearest level.
constexpr PlusColor nearestPlusColor(DisplayColor color) {
    const auto level = [](std::uint8_t v) { return static_cast<std::uint8_t>((v + 8) / 17); };
    return {level(color.red), level(color.green), level(color.blue)};
}

// One of the 27 firmware colours as the Plus shows it: off, half and full become levels 0, 6
// and 15 (the value the Plus gives a gate array colour written to a pen).
constexpr PlusColor plusColorOf(FirmwareColor color) {
    constexpr std::array<std::uint8_t, 3> levels{0, 6, 15};
    return {levels[color.redLevel()], levels[color.greenLevel()], levels[color.blueLevel()]};
}

// One 12-bit colour per pen.
using PlusPalette = std::array<PlusColor, Pen::Count>;

} // namespace cpc
