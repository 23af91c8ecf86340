#pragma once

#include "shared/model/hardware_colors.h"

#include <array>

namespace cpc {

// Light as it adds up on the screen: components 0..1, proportional to intensity. Mixing pixels
// (dithering, blurring) is only right in these units, not on gamma-encoded bytes.
struct LinearRgb {
    float red = 0, green = 0, blue = 0;
};

// CIELAB under D65: distances in it follow how different two colours look.
struct Lab {
    float lightness = 0, a = 0, b = 0;
};

// The sRGB decoding of each byte value.
extern const std::array<float, 256> Linear_Of_Byte;

inline LinearRgb linearOf(DisplayColor color) {
    return {Linear_Of_Byte[color.red], Linear_Of_Byte[color.green], Linear_Of_Byte[color.blue]};
}

Lab labOf(LinearRgb color);

// The byte values whose light is nearest to `color`'s.
DisplayColor srgbOf(LinearRgb color);

inline Lab labOf(DisplayColor color) {
    return labOf(linearOf(color));
}

// The square of the CIE 1976 colour difference, which is enough to compare distances.
inline float squaredDistance(const Lab& x, const Lab& y) {
    const float dl = x.lightness - y.lightness, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

// The 27 hardware colours as the monitor shows them.
extern const std::array<LinearRgb, FirmwareColor::Count> Hardware_Linear;
extern const std::array<Lab, FirmwareColor::Count> Hardware_Lab;

} // namespace cpc
