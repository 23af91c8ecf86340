#include "color_space.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace cpc {

namespace {

float decodedSrgb(int byte) {
    const double v = byte / 255.0;
    return static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
}

// A cube root good to float precision, without the cost of std::cbrt (it runs for every pixel
// of every conversion): a guess from the exponent's bits, then two Newton steps.
float cubeRoot(float x) {
    if (x <= 0) return 0;
    float y = std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) / 3 + 709921077u);
    y = (2 * y + x / (y * y)) / 3;
    y = (2 * y + x / (y * y)) / 3;
    return y;
}

float exactLabCurve(float t) {
    constexpr float Epsilon = 216.0f / 24389.0f, Kappa = 24389.0f / 27.0f;
    return t > Epsilon ? cubeRoot(t) : (Kappa * t + 16) / 116;
}

// The curve sampled finely enough that straight lines between the samples stay within a
// thousandth of a CIELAB unit of it: every pixel of every conversion goes through it.
constexpr int Curve_Steps = 4096;
const std::array<float, Curve_Steps + 2> Lab_Curve = [] {
    std::array<float, Curve_Steps + 2> samples{};
    for (int i = 0; i <= Curve_Steps + 1; ++i)
        samples[i] = exactLabCurve(static_cast<float>(i) / Curve_Steps);
    return samples;
}();

float labCurve(float t) {
    if (t <= 0) return Lab_Curve[0];
    if (t >= 1) return exactLabCurve(t);
    const float at = t * Curve_Steps;
    const int i = static_cast<int>(at);
    return Lab_Curve[i] + (at - i) * (Lab_Curve[i + 1] - Lab_Curve[i]);
}

} // namespace

const std::array<float, 256> Linear_Of_Byte = [] {
    std::array<float, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[v] = decodedSrgb(v);
    return table;
}();

Lab labOf(LinearRgb c) {
    // sRGB primaries to XYZ, each row divided by the D65 white's component.
    const float x = (0.4124564f * c.red + 0.3575761f * c.green + 0.1804375f * c.blue) / 0.95047f;
    const float y = 0.2126729f * c.red + 0.7151522f * c.green + 0.0721750f * c.blue;
    const float z = (0.0193339f * c.red + 0.1191920f * c.green + 0.9503041f * c.blue) / 1.08883f;
    const float fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

DisplayColor srgbOf(LinearRgb color) {
    const auto encoded = [](float v) {
        const auto above = std::lower_bound(Linear_Of_Byte.begin(), Linear_Of_Byte.end(), v);
        if (above == Linear_Of_Byte.begin()) return std::uint8_t{0};
        if (above == Linear_Of_Byte.end()) return std::uint8_t{255};
        const auto below = above - 1;
        return static_cast<std::uint8_t>((v - *below < *above - v ? below : above) -
                                         Linear_Of_Byte.begin());
    };
    return {encoded(color.red), encoded(color.green), encoded(color.blue)};
}

const std::array<LinearRgb, FirmwareColor::Count> Hardware_Linear = [] {
    std::array<LinearRgb, FirmwareColor::Count> table{};
    for (int n = 0; n < FirmwareColor::Count; ++n)
        table[n] = linearOf(Hardware_Colors[n]);
    return table;
}();

const std::array<Lab, FirmwareColor::Count> Hardware_Lab = [] {
    std::array<Lab, FirmwareColor::Count> table{};
    for (int n = 0; n < FirmwareColor::Count; ++n)
        table[n] = labOf(Hardware_Linear[n]);
    return table;
}();

} // namespace cpc
