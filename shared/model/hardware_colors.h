#pragma once

#include <array>
#include <cstdint>

namespace cpc {

// A CPC firmware colour number, 0..26 (9 x green + 3 x red + blue, each level 0..2): what INK
// takes; the gate array numbers the same colours otherwise (GateArrayColor).
// Kept apart from Pen and DisplayColor so that a pen can never be written where a colour
// number belongs (the INK statement takes both, in that order).
class FirmwareColor {
public:
    static constexpr int Count = 27;

    constexpr FirmwareColor() = default;
    constexpr explicit FirmwareColor(int number) : number_(static_cast<std::uint8_t>(number)) {}

    constexpr int number() const { return number_; }
    static constexpr bool isValid(int number) { return number >= 0 && number < Count; }

    constexpr int greenLevel() const { return number_ / 9; }
    constexpr int redLevel() const { return (number_ / 3) % 3; }
    constexpr int blueLevel() const { return number_ % 3; }

    friend constexpr bool operator==(FirmwareColor, FirmwareColor) = default;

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
using Palette = std::array<FirmwareColor, Pen::Count>;

// The intensities of the three component levels: the CPC's half level shows as &84, full as &F4.
inline constexpr std::array<std::uint8_t, 3> Display_Levels{0x00, 0x84, 0xF4};

constexpr DisplayColor displayColorOf(FirmwareColor color) {
    return {Display_Levels[color.redLevel()], Display_Levels[color.greenLevel()],
            Display_Levels[color.blueLevel()]};
}

inline constexpr std::array<DisplayColor, FirmwareColor::Count> Hardware_Colors = [] {
    std::array<DisplayColor, FirmwareColor::Count> table{};
    for (int n = 0; n < FirmwareColor::Count; ++n)
        table[n] = displayColorOf(FirmwareColor(n));
    return table;
}();

// The gate array's own number for each firmware colour: what a program writes to port &7Fxx,
// with bit 6 set, after selecting a pen. Indexed by FirmwareColor::number(), the firmware's
// numbering; the two are different, so the element type names the gate array's.
struct GateArrayColor {
    std::uint8_t number = 0; // &40..&5F
};

inline constexpr std::array<GateArrayColor, FirmwareColor::Count> Gate_Array_Colors{
    {{0x54}, {0x44}, {0x55}, {0x5C}, {0x58}, {0x5D}, {0x4C}, {0x45}, {0x4D},
     {0x56}, {0x46}, {0x57}, {0x5E}, {0x40}, {0x5F}, {0x4E}, {0x47}, {0x4F},
     {0x52}, {0x42}, {0x53}, {0x5A}, {0x59}, {0x5B}, {0x4A}, {0x43}, {0x4B}}};

constexpr GateArrayColor gateArrayColorOf(FirmwareColor color) {
    return Gate_Array_Colors[color.number()];
}

// The pens every palette holder starts with and returns to on "Reset".
inline constexpr Palette Default_Inks{
    FirmwareColor(1),  FirmwareColor(24), FirmwareColor(20), FirmwareColor(6),
    FirmwareColor(26), FirmwareColor(0),  FirmwareColor(2),  FirmwareColor(8),
    FirmwareColor(10), FirmwareColor(12), FirmwareColor(14), FirmwareColor(16),
    FirmwareColor(18), FirmwareColor(22), FirmwareColor(24), FirmwareColor(11)};

} // namespace cpc
