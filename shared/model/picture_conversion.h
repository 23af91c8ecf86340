#pragma once

#include "shared/model/hardware_colors.h"
#include "shared/model/plus_colors.h"
#include "shared/model/screen_mode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cpc {

// A screen is 200 lines of its mode's width; a Mode 0 screen, the default, 160 x 200 pixels.
inline constexpr int Screen_Height = 200;
inline constexpr int Screen_Width = ScreenMode().width();
inline constexpr int Screen_Pixels = Screen_Width * Screen_Height;
constexpr int screenPixels(ScreenMode mode) {
    return mode.width() * Screen_Height;
}

// The firmware's screen, 80 bytes by 200 lines inside a wide border, or the full screen
// (overscan) that fills the monitor: 96 bytes by 272 lines (192, 384 or 768 pixels wide).
enum class ScreenLayout { Standard, Overscan };
inline constexpr int Overscan_Height = 272;
constexpr int bytesPerLine(ScreenLayout layout) {
    return layout == ScreenLayout::Overscan ? 96 : 80;
}
constexpr int screenWidth(ScreenMode mode, ScreenLayout layout) {
    return bytesPerLine(layout) * mode.pixelsPerByte();
}
constexpr int screenHeight(ScreenLayout layout) {
    return layout == ScreenLayout::Overscan ? Overscan_Height : Screen_Height;
}
constexpr int screenPixels(ScreenMode mode, ScreenLayout layout) {
    return screenWidth(mode, layout) * screenHeight(layout);
}

// A component's level: 0..80 is off, 81..160 half, 161..255 full.
constexpr int componentLevel(int value) {
    return value <= 80 ? 0 : value <= 160 ? 1 : 2;
}

// The colour number each component value adds, one look-up per component.
inline constexpr auto Level_Weights = [] {
    struct Weights {
        std::array<std::uint8_t, 256> red, green, blue;
    } weights{};
    for (int v = 0; v < 256; ++v) {
        weights.green[v] = static_cast<std::uint8_t>(9 * componentLevel(v));
        weights.red[v] = static_cast<std::uint8_t>(3 * componentLevel(v));
        weights.blue[v] = static_cast<std::uint8_t>(componentLevel(v));
    }
    return weights;
}();

// The hardware colour a desktop colour is reduced to.
constexpr FirmwareColor reducedColor(DisplayColor color) {
    return FirmwareColor(Level_Weights.green[color.green] + Level_Weights.red[color.red] +
                         Level_Weights.blue[color.blue]);
}

// The hardware colour the Plus shows as this colour (plusColorOf), else the one that looks
// nearest to it (CIELAB).
FirmwareColor nearestFirmwareColor(PlusColor color);

// Pixel (x, y) at index y x width + x, the width the screen mode's.
using PenPicture = std::vector<Pen>;

struct ConversionResult {
    ScreenMode mode;
    // The hardware colour of each pen given out, in order of first appearance; the others 0.
    Palette penInks{};
    int penCount = 0;
    // The pens of every pixel; nothing when the picture had more colours than the screen has pens.
    std::optional<PenPicture> picture;
    ScreenLayout layout = ScreenLayout::Standard;
    // For the CPC Plus, each pen's colour among its 4,096, which it shows instead of penInks;
    // penInks then holds each pen's nearest hardware colour (nearestFirmwareColor), for what
    // shows the picture on every CPC.
    std::optional<PlusPalette> plusInks;
};

// The colour a pen of the result shows on the desktop: its Plus colour when it has one.
DisplayColor penColor(const ConversionResult& result, Pen pen);

// How a picture becomes a screen.
enum class ConversionMethod {
    // Each component cut at two thresholds, the distinct colours given pens as they come; a
    // picture of more such colours than the screen has pens is refused.
    Thresholds,
    // The rest choose the hardware colours that show this picture best, as many as the screen
    // has pens at most, and never refuse: then each pixel takes the nearest, or the colours are
    // dithered.
    Nearest,
    FloydSteinberg,
    Atkinson,
    Bayer,
};

// The names settings and command lines give the methods: "seuils", "proches", "floyd",
// "atkinson", "bayer".
std::string_view methodName(ConversionMethod method);
std::optional<ConversionMethod> methodNamed(std::string_view name);

enum class Dithering;
// The dithering a method puts the pixels into its inks by: none for the thresholds and the
// nearest colours.
Dithering ditheringOf(ConversionMethod method);

// The screen a picture is converted to and what its inks may be, beside the method.
struct ConversionChoices {
    // Its width and how many pens it has: 16, 4 or 2. A file's inks give the mode's first pens,
    // and a count of colours over the mode's pens is cut to them.
    ScreenMode mode;
    // A file's 16 inks: the screen's pens are that file's pens, each pixel the nearest of
    // them, or dithered over them. Nothing: the inks are chosen for the picture.
    std::optional<Palette> inks;
    // With inks, the pens that keep the file's ink, the others taking colours chosen for the
    // picture; none locked keeps all 16.
    std::array<bool, Pen::Count> locked{};
    // The most inks the palette chosen for the picture has (2..16); under Thresholds, the
    // most colours a picture may have.
    int colours = Pen::Count;
    // How much of the dithering is done, 0..100 %: at 0 each pixel takes the nearest ink.
    int strength = 100;
    // Its size with the mode's: the standard screen's lines or the full screen's.
    ScreenLayout layout = ScreenLayout::Standard;
    // The inks chosen among the CPC Plus's 4,096 colours rather than the 27 of every CPC; under
    // Thresholds each component cut to the nearest of its 16 levels; a file's inks are taken as
    // the Plus shows them (plusColorOf).
    bool plus = false;
};

// Turns a picture of the screen's size (Mode 0's 160 x 200 unless chosen) into pens. The pens are
// numbered in order of first appearance in the result, row by row from the top, so pen 0 is the
// top-left pixel's colour. Thresholds refuses the picture at the first pixel of a colour more than
// the screen has pens for. `rowDone` hears of every completed row (1..200, or 1..272 full screen).
ConversionResult convertPicture(std::span<const DisplayColor> source,
                                ConversionMethod method = ConversionMethod::Thresholds,
                                const std::function<void(int rowsDone)>& rowDone = {});
// The same in another mode, with inks of a file, fewer colours or a lighter dithering. With a
// file's inks the pens are the file's, not numbered by appearance, and the penCount is the
// mode's.
ConversionResult convertPicture(std::span<const DisplayColor> source, ConversionMethod method,
                                const ConversionChoices& choices,
                                const std::function<void(int rowsDone)>& rowDone = {});

// "Conversion  50%": the share of the `rows` done (by a half per row of a standard screen),
// written as BASIC writes numbers.
std::string progressText(int rowsDone, int rows = Screen_Height);

} // namespace cpc
