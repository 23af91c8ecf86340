#pragma once

#include "dithering.h"
#include "shared/model/hardware_colors.h"
#include "shared/model/plus_colors.h"

#include <optional>
#include <span>
#include <vector>

namespace cpc {

// The hardware colours, 16 at most, that show a picture best when each pixel takes the nearest:
// those that make the sum, over every pixel, of the perceptual distance to the nearest chosen
// colour smallest. Fewer than 16 when more would not lower that sum (a picture of 5 CPC colours
// gets those 5).
// At most `colours` of them; `fixed` are kept, first and in their order, and the others chosen
// beside them.
std::vector<FirmwareColor> choosePalette(std::span<const DisplayColor> pixels,
                                         int colours = Pen::Count,
                                         std::span<const FirmwareColor> fixed = {});

// The same for a dithered picture, where a colour is worth its place by how much the mixes
// need it, not by how near it is to the picture's own colours (a face needs red and white dots
// that no pixel is near). The picture is dithered over all 27 colours, and the colours used
// least leave, a few at a time, until 16 remain; the colours it does not use at all leave too.
// At most `colours` of them. For 8 or fewer, where the dither can show little beyond the mixes
// of its inks, the inks are those whose mixes come nearest the picture's colours (its darks and
// lights with the others), the grain of far mixes counted against them: a few such palettes, and
// from 5 colours the one by use, are each dithered once, and the one that looks closest wins. Two
// inks are tried also as the pairs whose mixes in light come nearest (what an error diffusion in
// light shows), and dithered over the whole picture, judged as the eye blurs it; the chosen
// pair's trial dither is then handed to `chosenTrial`, where one is given, for mapToPalette.
std::vector<FirmwareColor>
choosePaletteForDithering(std::span<const DisplayColor> pixels, int width, Dithering dithering,
                          int colours = Pen::Count,
                          std::optional<TrialDither>* chosenTrial = nullptr);

// The same among the CPC Plus's 4,096 colours, at most `colours` of them beside `fixed` (kept
// first, in their order): a picture of that many Plus colours gets those; any other, clusters of
// its colours in CIELAB snapped to the Plus's levels, each then moved a level at a time while the
// error of the nearest inks drops.
std::vector<PlusColor> choosePlusPalette(std::span<const DisplayColor> pixels,
                                         int colours = Pen::Count,
                                         std::span<const PlusColor> fixed = {});

// The same for a dithered picture: that palette, the picture's most distinct colours, and
// clusters in CIELAB and in light with their inks spread away from the picture's mean light (so
// that the mixes reach its darks and lights), each dithered once over the whole picture, and the
// one that looks closest wins. With more than four inks, it then has its inks moved a level or
// two at a time, each move dithered, while the dither looks closer.
std::vector<PlusColor> choosePlusPaletteForDithering(std::span<const DisplayColor> pixels,
                                                     int width, Dithering dithering,
                                                     int colours = Pen::Count);

} // namespace cpc
