#include "dithering.h"

#include "color_space.h"

#include <algorithm>
#include <limits>

namespace prism {

namespace {

struct PaletteColors {
    std::vector<Lab> lab;
    std::vector<LinearRgb> linear;

    explicit PaletteColors(std::span<const cpc::HardwareColor> palette) {
        for (cpc::HardwareColor color : palette) {
            lab.push_back(Hardware_Lab[color.number()]);
            linear.push_back(Hardware_Linear[color.number()]);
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

constexpr Share Floyd_Steinberg[] = {
    {1, 0, 7 / 16.0f}, {-1, 1, 3 / 16.0f}, {0, 1, 5 / 16.0f}, {1, 1, 1 / 16.0f}};
constexpr Share Atkinson_Shares[] = {{1, 0, 1 / 8.0f}, {2, 0, 1 / 8.0f}, {-1, 1, 1 / 8.0f},
                                     {0, 1, 1 / 8.0f}, {1, 1, 1 / 8.0f}, {0, 2, 1 / 8.0f}};

std::vector<std::uint8_t> diffuse(std::span<const cpc::DisplayColor> pixels, int width,
                                  const PaletteColors& colors, std::span<const Share> shares,
                                  bool serpentine, float strength,
                                  const std::function<void(int rowsDone)>& rowDone) {
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<LinearRgb> light(pixels.size());
    std::transform(pixels.begin(), pixels.end(), light.begin(),
                   [](cpc::DisplayColor p) { return linearOf(p); });
    std::vector<std::uint8_t> indices(pixels.size());
    for (int y = 0; y < height; ++y) {
        const bool backwards = serpentine && y % 2 == 1;
        for (int step = 0; step < width; ++step) {
            const int x = backwards ? width - 1 - step : step;
            const int i = y * width + x;
            // The colour is chosen for what the screen can show, but the error passed on is
            // the whole of it, so that what was taken too bright is given back (bounded, so
            // that a colour beyond the palette's reach does not pile up error for ever).
            const int k = colors.nearest(labOf(clamped(light[i])));
            indices[i] = static_cast<std::uint8_t>(k);
            LinearRgb error = bounded(light[i]) - colors.linear[k];
            error = {error.red * strength, error.green * strength, error.blue * strength};
            for (const Share& share : shares) {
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
        return diffuse(pixels, width, colors, Floyd_Steinberg, true, strength, rowDone);
    case Dithering::Atkinson:
        return diffuse(pixels, width, colors, Atkinson_Shares, false, strength, rowDone);
    case Dithering::Bayer4:
        return ordered(pixels, width, colors, strength, rowDone);
    case Dithering::None:
        break;
    }
    return diffuse(pixels, width, colors, {}, false, 0, rowDone);
}

} // namespace prism
