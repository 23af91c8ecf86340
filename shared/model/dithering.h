#pragma once

#include "shared/model/color_space.h"
#include "shared/model/hardware_colors.h"
#include "shared/model/plus_colors.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace cpc {

// How the pixels of a picture are put into the colours of a palette.
enum class Dithering {
    None,           // each pixel takes the nearest colour
    FloydSteinberg, // error diffusion, serpentine scan
    Atkinson,       // error diffusion that passes on three quarters of the error
    Bayer4,         // ordered: a 4 x 4 threshold pattern mixes the two colours that fit best
};

// A trial dither (as trialMapToPalette makes it) and, for an error diffusion, the light its
// pixels were dithered towards: the palette choice makes one for each candidate it dithers whole,
// and the chosen one's is handed on, so that the final dither need not make it again.
struct TrialDither {
    std::vector<std::uint8_t> indices;
    std::vector<LinearRgb> light;
};

// For each pixel of a `width`-wide picture, the index in `palette` of the colour it takes (any
// colours the screen shows: the 27 of every CPC, or those chosen among the Plus's 4,096).
// Nearness is perceptual (CIELAB); errors and mixes are computed in linear light (an error
// diffusion also tries choosing each ink by display values and by light, on threads of their
// own, and keeps the dither that looks closest, 3 x 3 blurred, to the picture), but the quarter
// of each error that Atkinson's lets go is counted in display values (a quarter of the light
// would take most of a shadow's away). A pixel that is already a colour of the palette keeps
// it, whatever the method. `rowDone` hears of every completed row, on the caller's thread
// (whatever else runs meanwhile). `strength` (0..1) scales the
// error passed on, or the share of the second colour of a mix: at 0 every method gives each
// pixel its nearest colour, as None does. `made`, the trial dither of the same picture and
// palette where there is one, spares an error diffusion the work it has done already.
std::vector<std::uint8_t> mapToPalette(std::span<const DisplayColor> pixels, int width,
                                       std::span<const DisplayColor> palette, Dithering dithering,
                                       float strength = 1,
                                       const std::function<void(int rowsDone)>& rowDone = {},
                                       const TrialDither* made = nullptr);

// The same at full strength, each error diffusion choosing its inks perceptually only: a third
// of the work, for the trial dithers that weigh palettes against each other.
std::vector<std::uint8_t> trialMapToPalette(std::span<const DisplayColor> pixels, int width,
                                            std::span<const DisplayColor> palette,
                                            Dithering dithering);
// The same with the light kept, at the cost of a copy of it: for the candidates whose winner's
// dither is handed on.
TrialDither trialDither(std::span<const DisplayColor> pixels, int width,
                        std::span<const DisplayColor> palette, Dithering dithering);

// The same onto hardware colours, as the desktop shows them.
std::vector<std::uint8_t> mapToPalette(std::span<const DisplayColor> pixels, int width,
                                       std::span<const FirmwareColor> palette, Dithering dithering,
                                       float strength = 1,
                                       const std::function<void(int rowsDone)>& rowDone = {},
                                       const TrialDither* made = nullptr);

// The nearest colour of a pixel in an ordered dither, its squared CIELAB distance, and the
// partner it mixes with: what a palette's move may change.
struct OrderedMix {
    int first = 0, partner = 0;
    float nearness = 0, residue = 0, share = 0;
};

// Trial ordered dithers (Bayer4) of one picture onto a palette of three inks or more with one ink
// moved, each as trialMapToPalette gives it: each pixel's mix on the unmoved palette is kept, and
// a move redoes only the pixels whose mix the moved ink was in or may now be nearest for. For the
// palette choice, which tries hundreds of such moves.
class OrderedTrials {
public:
    OrderedTrials(std::span<const DisplayColor> pixels, int width,
                  std::span<const DisplayColor> palette);

    std::vector<std::uint8_t> moved(std::size_t slot, DisplayColor color) const;

private:
    std::vector<LinearRgb> light_;
    std::vector<Lab> lab_;
    std::vector<OrderedMix> mixes_;
    std::vector<DisplayColor> palette_;
    int width_;
};

// Hardware colours, or the Plus's, as the desktop shows them.
std::vector<DisplayColor> displayColorsOf(std::span<const FirmwareColor> palette);
std::vector<DisplayColor> displayColorsOf(std::span<const PlusColor> palette);

// A picture as the eye sees it from a viewing distance, blurred over 3 x 3 pixels in linear
// light, at every `step`th pixel of every `step`th row: what its dithers are measured against.
class BlurredPicture {
public:
    BlurredPicture(std::span<const DisplayColor> pixels, int width, int step);

    // How far a dither of it onto `palette` (`indices` as mapToPalette gives them) looks from it:
    // the sum of the CIELAB distances between the two, blurred alike, at those pixels.
    double differenceOf(std::span<const DisplayColor> palette,
                        std::span<const std::uint8_t> indices) const;
    double differenceOf(std::span<const FirmwareColor> palette,
                        std::span<const std::uint8_t> indices) const;

private:
    std::vector<Lab> source_;
    int width_, step_;
};

} // namespace cpc
