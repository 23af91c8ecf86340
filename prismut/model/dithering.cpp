#include "dithering.h"

#include "color_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace prism {

namespace {

// A monitor's value for a component of light and back: a CRT's response is a power of its input
// (2.4, as BT.1886 has it), all the way down to black. Odd, for running values below 0.
float displayValue(float light) {
    return std::copysign(std::pow(std::abs(light), 1 / 2.4f), light);
}

float lightOfValue(float value) {
    return std::copysign(std::pow(std::abs(value), 2.4f), value);
}

// A component of an ink as a display value, and the light that value gives back.
struct InkValue {
    float value, light;

    explicit InkValue(float inkLight) : value(displayValue(inkLight)), light(lightOfValue(value)) {}
};

struct PaletteColors {
    std::vector<Lab> lab;
    std::vector<LinearRgb> linear;
    std::vector<std::array<InkValue, 3>> values;

    explicit PaletteColors(std::span<const cpc::HardwareColor> palette) {
        for (cpc::HardwareColor color : palette) {
            const LinearRgb light = Hardware_Linear[color.number()];
            lab.push_back(Hardware_Lab[color.number()]);
            linear.push_back(light);
            values.push_back({InkValue(light.red), InkValue(light.green), InkValue(light.blue)});
        }
    }

    int nearest(const Lab& color) const {
        int best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < lab.size(); ++k) {
            const float d = squaredDistance(color, lab[k]);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(k);
            }
        }
        return best;
    }

    // The ink nearest to a light that may run beyond the screen's range, in display values or
    // in light itself.
    int nearestInValues(LinearRgb light) const {
        return nearestBy(
            light, [](const InkValue& ink) { return ink.value; }, displayValue);
    }
    int nearestInLight(LinearRgb light) const {
        return nearestBy(
            light, [](const InkValue& ink) { return ink.light; }, [](float v) { return v; });
    }

private:
    template <typename Ink, typename Of> int nearestBy(LinearRgb light, Ink ink, Of of) const {
        const float red = of(light.red), green = of(light.green), blue = of(light.blue);
        int best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < values.size(); ++k) {
            const float dr = red - ink(values[k][0]), dg = green - ink(values[k][1]),
                        db = blue - ink(values[k][2]);
            if (const float d = dr * dr + dg * dg + db * db; d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(k);
            }
        }
        return best;
    }
};

LinearRgb operator-(LinearRgb x, LinearRgb y) {
    return {x.red - y.red, x.green - y.green, x.blue - y.blue};
}

float dot(LinearRgb x, LinearRgb y) {
    return x.red * y.red + x.green * y.green + x.blue * y.blue;
}

LinearRgb clamped(LinearRgb c) {
    return {std::clamp(c.red, 0.0f, 1.0f), std::clamp(c.green, 0.0f, 1.0f),
            std::clamp(c.blue, 0.0f, 1.0f)};
}

LinearRgb bounded(LinearRgb c) {
    return {std::clamp(c.red, -0.5f, 1.5f), std::clamp(c.green, -0.5f, 1.5f),
            std::clamp(c.blue, -0.5f, 1.5f)};
}

// Where the error of a pixel goes: to the pixel dx, dy away (dx mirrored on right-to-left rows).
struct Share {
    int dx, dy;
    float weight;
};

// How an error diffusion picks a pixel's ink for its light, the error it was given included.
// Perceptual: the nearest in CIELAB to that light cut to the screen's range, which keeps dark
// areas quiet. Values and Light: the nearest in display values, or in light, to the light
// itself, beyond the range too, so that a colour no ink is near is mixed of the inks around it (a
// cyan of green, blue and white) instead of its nearest ink being taken again and again; in
// light, the mix's mean is right even between far inks (a gradient from blue to yellow).
enum class Choice { Perceptual, Values, Light };

// How an error diffusion passes on each pixel's error: to which neighbours, on which rows'
// direction, and the part of it let go, as a share of the error in the display's values.
struct Diffusion {
    std::span<const Share> shares;
    bool serpentine;
    float letGo;
};

constexpr Share Floyd_Steinberg_Shares[] = {
    {1, 0, 7 / 16.0f}, {-1, 1, 3 / 16.0f}, {0, 1, 5 / 16.0f}, {1, 1, 1 / 16.0f}};
constexpr Diffusion Floyd_Steinberg{Floyd_Steinberg_Shares, true, 0};

// Atkinson's six neighbours take an eighth each of the error in display values: a quarter is let
// go, and what is left is passed on in light, a sixth each. Letting a quarter of the light go
// instead would be most of a shadow's, and dark areas would drop to black.
constexpr Share Atkinson_Shares[] = {{1, 0, 1 / 6.0f}, {2, 0, 1 / 6.0f}, {-1, 1, 1 / 6.0f},
                                     {0, 1, 1 / 6.0f}, {1, 1, 1 / 6.0f}, {0, 2, 1 / 6.0f}};
constexpr Diffusion Atkinson{Atkinson_Shares, false, 1 / 4.0f};

constexpr Diffusion No_Diffusion{{}, false, 0};

// The light let go of a component's error: the way from the ink's light to the pixel's, `letGo`
// of it counted in display values (nothing at all when the pixel has the ink's light).
float lightLetGo(float light, InkValue ink, float letGo) {
    return lightOfValue(ink.value + letGo * (displayValue(light) - ink.value)) - ink.light;
}

std::vector<std::uint8_t> diffuse(std::span<const cpc::DisplayColor> pixels, int width,
                                  const PaletteColors& colors, const Diffusion& diffusion,
                                  Choice choice, float strength,
                                  const std::function<void(int rowsDone)>& rowDone) {
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<LinearRgb> light(pixels.size());
    std::transform(pixels.begin(), pixels.end(), light.begin(),
                   [](cpc::DisplayColor p) { return linearOf(p); });
    std::vector<std::uint8_t> indices(pixels.size());
    for (int y = 0; y < height; ++y) {
        const bool backwards = diffusion.serpentine && y % 2 == 1;
        for (int step = 0; step < width; ++step) {
            const int x = backwards ? width - 1 - step : step;
            const int i = y * width + x;
            // The colour is chosen for what the screen can show, but the error passed on is
            // the whole of it, so that what was taken too bright is given back (bounded, so
            // that a colour beyond the palette's reach does not pile up error for ever).
            const LinearRgb value = bounded(light[i]);
            const int k = choice == Choice::Values  ? colors.nearestInValues(value)
                          : choice == Choice::Light ? colors.nearestInLight(value)
                                                    : colors.nearest(labOf(clamped(light[i])));
            indices[i] = static_cast<std::uint8_t>(k);
            LinearRgb error = value - colors.linear[k];
            if (diffusion.letGo > 0) {
                const auto& [red, green, blue] = colors.values[k];
                error.red -= lightLetGo(value.red, red, diffusion.letGo);
                error.green -= lightLetGo(value.green, green, diffusion.letGo);
                error.blue -= lightLetGo(value.blue, blue, diffusion.letGo);
            }
            error = {error.red * strength, error.green * strength, error.blue * strength};
            for (const Share& share : diffusion.shares) {
                const int tx = x + (backwards ? -share.dx : share.dx), ty = y + share.dy;
                if (tx < 0 || tx >= width || ty >= height) continue;
                LinearRgb& target = light[ty * width + tx];
                target.red += error.red * share.weight;
                target.green += error.green * share.weight;
                target.blue += error.blue * share.weight;
            }
        }
        if (rowDone) rowDone(y + 1);
    }
    return indices;
}

// How far a dithered picture looks from its source: the mean CIELAB distance between the two,
// each blurred over 3 x 3 pixels in linear light as the eye blurs them from a viewing distance.
double lookedDifference(std::span<const cpc::DisplayColor> pixels, int width,
                        const PaletteColors& colors, const std::vector<std::uint8_t>& indices) {
    const int height = static_cast<int>(pixels.size()) / width;
    // Both pictures' light, summed over each 3-pixel run of a row, then over 3 rows.
    std::vector<LinearRgb> source(pixels.size()), shown(pixels.size());
    const auto add = [](LinearRgb& sum, LinearRgb c) {
        sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue};
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int dx = std::max(0, x - 1); dx <= std::min(width - 1, x + 1); ++dx) {
                add(source[y * width + x], linearOf(pixels[y * width + dx]));
                add(shown[y * width + x], colors.linear[indices[y * width + dx]]);
            }
    double total = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            LinearRgb a, b;
            for (int dy = std::max(0, y - 1); dy <= std::min(height - 1, y + 1); ++dy) {
                add(a, source[dy * width + x]);
                add(b, shown[dy * width + x]);
            }
            // The same pixels make both sums: their count divides out of the comparison only
            // through the curve, so it is divided first.
            const float count =
                static_cast<float>((std::min(width - 1, x + 1) - std::max(0, x - 1) + 1) *
                                   (std::min(height - 1, y + 1) - std::max(0, y - 1) + 1));
            a = {a.red / count, a.green / count, a.blue / count};
            b = {b.red / count, b.green / count, b.blue / count};
            total += std::sqrt(squaredDistance(labOf(a), labOf(b)));
        }
    return total;
}

// An error diffusion each way of choosing, and the one that looks closest to the picture: the
// perceptual choice keeps shadows and skin quiet, the others reach colours that only mixes of
// far inks make; which matters more depends on the picture and its inks.
std::vector<std::uint8_t> diffuseBest(std::span<const cpc::DisplayColor> pixels, int width,
                                      const PaletteColors& colors, const Diffusion& diffusion,
                                      float strength,
                                      const std::function<void(int rowsDone)>& rowDone) {
    // With no error passed on, each pixel takes its nearest ink, as without dithering.
    if (strength == 0)
        return diffuse(pixels, width, colors, diffusion, Choice::Perceptual, 0, rowDone);
    constexpr Choice Choices[] = {Choice::Perceptual, Choice::Values, Choice::Light};
    constexpr int Count = std::size(Choices);
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<std::uint8_t> best;
    double bestDifference = std::numeric_limits<double>::max();
    for (int c = 0; c < Count; ++c) {
        // Each dither a third of the rows' progress.
        std::function<void(int)> progress;
        if (rowDone)
            progress = [&, before = c * height](int rows) {
                if ((before + rows) % Count == 0) rowDone((before + rows) / Count);
            };
        std::vector<std::uint8_t> indices =
            diffuse(pixels, width, colors, diffusion, Choices[c], strength, progress);
        if (const double d = lookedDifference(pixels, width, colors, indices); d < bestDifference) {
            bestDifference = d;
            best = std::move(indices);
        }
    }
    return best;
}

// How much the spread of a two-colour mix counts against it.
constexpr float Grain_Weight = 0.02f;

// The threshold of each place of a 4 x 4 tile, 0..15 spread as evenly as can be.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

std::vector<std::uint8_t> ordered(std::span<const cpc::DisplayColor> pixels, int width,
                                  const PaletteColors& colors, float strength,
                                  const std::function<void(int rowsDone)>& rowDone) {
    const int height = static_cast<int>(pixels.size()) / width;
    const int count = static_cast<int>(colors.linear.size());
    std::vector<std::uint8_t> indices(pixels.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            const LinearRgb wanted = linearOf(pixels[i]);
            // The nearest colour, and the partner whose mix with it comes closest, counting the
            // mix's own spread (a mix of far colours looks grainy) as part of its error. The
            // share of the partner in that mix decides, against the pattern, which one this
            // pixel is.
            const int first = colors.nearest(labOf(wanted));
            const LinearRgb a = colors.linear[first];
            int partner = first;
            float share = 0, bestResidue = std::numeric_limits<float>::max();
            for (int k = 0; k < count; ++k) {
                const LinearRgb along = colors.linear[k] - a;
                const float length = dot(along, along);
                if (k == first || length == 0) continue;
                const float t = std::clamp(dot(wanted - a, along) / length, 0.0f, 1.0f);
                const LinearRgb mix{a.red + t * along.red, a.green + t * along.green,
                                    a.blue + t * along.blue};
                const float residue =
                    dot(wanted - mix, wanted - mix) + Grain_Weight * t * (1 - t) * length;
                if (residue < bestResidue) {
                    bestResidue = residue;
                    partner = k;
                    share = t * strength;
                }
            }
            const float threshold = (Bayer[y % 4][x % 4] + 0.5f) / 16;
            indices[i] = static_cast<std::uint8_t>(threshold < share ? partner : first);
        }
        if (rowDone) rowDone(y + 1);
    }
    return indices;
}

} // namespace

std::vector<std::uint8_t> mapToPalette(std::span<const cpc::DisplayColor> pixels, int width,
                                       std::span<const cpc::HardwareColor> palette,
                                       Dithering dithering, float strength,
                                       const std::function<void(int rowsDone)>& rowDone) {
    const PaletteColors colors(palette);
    switch (dithering) {
    case Dithering::FloydSteinberg:
        return diffuseBest(pixels, width, colors, Floyd_Steinberg, strength, rowDone);
    case Dithering::Atkinson:
        return diffuseBest(pixels, width, colors, Atkinson, strength, rowDone);
    case Dithering::Bayer4:
        return ordered(pixels, width, colors, strength, rowDone);
    case Dithering::None:
        break;
    }
    return diffuse(pixels, width, colors, No_Diffusion, Choice::Perceptual, 0, rowDone);
}

std::vector<std::uint8_t> trialMapToPalette(std::span<const cpc::DisplayColor> pixels, int width,
                                            std::span<const cpc::HardwareColor> palette,
                                            Dithering dithering) {
    const PaletteColors colors(palette);
    switch (dithering) {
    case Dithering::FloydSteinberg:
        return diffuse(pixels, width, colors, Floyd_Steinberg, Choice::Perceptual, 1, {});
    case Dithering::Atkinson:
        return diffuse(pixels, width, colors, Atkinson, Choice::Perceptual, 1, {});
    case Dithering::Bayer4:
    case Dithering::None:
        break;
    }
    return mapToPalette(pixels, width, palette, dithering);
}

} // namespace prism
