#pragma once

#include <array>
#include <cstdint>

namespace cpc {

// A CPC firmware colour number, 0..26 (9 x green + 3 x red + blue, each level 0..2).
// Kept apart from Pen and DisplayColor so that a pen can never be written where a colour
// number belongs (the INK statement takes both, in that order).
class HardwareColor {
public:
    static constexpr int Count = 27;

    constexpr HardwareColor() = default;
    constexpr explicit HardwareColor(int number) : number_(static_cast<std::uint8_t>(number)) {}

    constexpr int number() const { return number_; }
    static constexpr bool isValid(int number) { return number >= 0 && number < Count; }

    constexpr int greenLevel() const { return number_ / 9; }
    constexpr int redLevel() const { return (number_ / 3) % 3; }
    constexpr int blueLevel() const { return number_ % 3; }

    friend constexpr bool operator==(HardwareColor, HardwareColor) = default;

private:
    std::uint8_t number_ = 0;
};

// A Mode 0 pen, 0..15.
class Pen {
public:
    static constexpr int Count = 16;

    constexpr Pen() = default;
    constexpr explicit Pen(int number) : number_(static_cast<std::uint8_t>(number)) {}

    constexpr int number() const { return number_; }
    static constexpr bool isValid(int number) { return number >= 0 && number < Count; }

    friend constexpr bool operator==(Pen, Pen) = default;

private:
    std::uint8_t number_ = 0;
};

// A 24-bit colour as the desktop shows it.
struct DisplayColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(DisplayColor, DisplayColor) = default;
};

// One hardware colour per pen.
using Palette = std::array<HardwareColor, Pen::Count>;

// The intensities of the three component levels: the CPC's half level shows as &84, full as &F4.
inline constexpr std::array<std::uint8_t, 3> Display_Levels{0x00, 0x84, 0xF4};

constexpr DisplayColor displayColorOf(HardwareColor color) {
    return {Display_Levels[color.redLevel()], Display_Levels[color.greenLevel()],
            Display_Levels[color.blueLevel()]};
}

inline constexpr std::array<DisplayColor, HardwareColor::Count> Hardware_Colors = [] {
    std::array<DisplayColor, HardwareColor::Count> table{};
    for (int n = 0; n < HardwareColor::Count; ++n)
        table[n] = displayColorOf(HardwareColor(n));
    return table;
}();

// The gate array's own number for each firmware colour: what a program writes to port &7Fxx,
// with bit 6 set, after selecting a pen. Indexed by HardwareColor::number(), the firmware's
// numbering; the two are different, so the element type names the gate array's.
struct GateArrayColor {
    std::uint8_t number = 0; // &40..&5F
};

inline constexpr std::array<GateArrayColor, HardwareColor::Count> Gate_Array_Colors{
    {{0x54}, {0x44}, {0x55}, {0x5C}, {0x58}, {0x5D}, {0x4C}, {0x45}, {0x4D},
     {0x56}, {0x46}, {0x57}, {0x5E}, {0x40}, {0x5F}, {0x4E}, {0x47}, {0x4F},
     {0x52}, {0x42}, {0x53}, {0x5A}, {0x59}, {0x5B}, {0x4A}, {0x43}, {0x4B}}};

constexpr GateArrayColor gateArrayColorOf(HardwareColor color) {
    return Gate_Array_Colors[color.number()];
}

// The pens every palette holder starts with and returns to on "Reset".
inline constexpr Palette Default_Inks{
    HardwareColor(1),  HardwareColor(24), HardwareColor(20), HardwareColor(6),
    HardwareColor(26), HardwareColor(0),  HardwareColor(2),  HardwareColor(8),
    HardwareColor(10), HardwareColor(12), HardwareColor(14), HardwareColor(16),
    HardwareColor(18), HardwareColor(22), HardwareColor(24), HardwareColor(11)};

} // namespace cpc
