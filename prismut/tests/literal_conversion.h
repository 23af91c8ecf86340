#pragma once

// The conversion and the screen encoding written the slow, obvious way: a 27-entry colour
// search per pixel, pens found by comparing swatch colours, and a 256-entry table scan per
// screen byte. The fast code must give exactly what this gives.

#include "prismut/model/conversion_names.h"

#include <cstdint>
#include <vector>

namespace prism::literal {

struct Conversion {
    ConversionResult result;
    std::vector<DisplayColor> workSurface; // the colour painted at each pixel
    std::array<DisplayColor, Pen::Count> swatches{};
};

Conversion convert(std::span<const DisplayColor> source);

// The 16,384 screen bytes read back from the work surface's colours.
std::vector<std::uint8_t> screenMemory(const Conversion& conversion);

} // namespace prism::literal
