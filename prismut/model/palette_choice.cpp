#include "palette_choice.h"

#include "color_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace prism {

namespace {

using cpc::HardwareColor;
constexpr int Candidates = HardwareColor::Count;

// The picture's colours gathered in bins of 4 bits a component: 4,096 at most, each with its
// pixel count and its distance to every hardware colour. Close colours are equally far from
// colours 132 or 244 levels apart, so the choice loses nothing by the binning.
struct ColorBins {
    std::vector<float> weight;
    std::vector<std::array<float, Candidates>> distance;
};

ColorBins binnedColors(std::span<const cpc::DisplayColor> pixels) {
    struct Sum {
        int count = 0;
        float red = 0, green = 0, blue = 0;
    };
    std::vector<Sum> sums(4096);
    for (const cpc::DisplayColor& p : pixels) {
        Sum& sum = sums[(p.red >> 4) << 8 | (p.green >> 4) << 4 | p.blue >> 4];
        const LinearRgb linear = linearOf(p);
        ++sum.count;
        sum.red += linear.red;
        sum.green += linear.green;
        sum.blue += linear.blue;
    }
    ColorBins bins;
    for (const Sum& sum : sums) {
        if (sum.count == 0) continue;
        const Lab mean =
            labOf(LinearRgb{sum.red / sum.count, sum.green / sum.count, sum.blue / sum.count});
        std::array<float, Candidates> distance{};
        for (int k = 0; k < Candidates; ++k)
            distance[k] = std::sqrt(squaredDistance(mean, Hardware_Lab[k]));
        bins.weight.push_back(static_cast<float>(sum.count));
        bins.distance.push_back(distance);
    }
    return bins;
}

// The total error of a choice, and for each bin its nearest and second nearest chosen colour:
// what a swap of one colour for another needs to be weighed in one pass over the bins.
struct Assignment {
    std::vector<float> nearest, second;
    std::vector<int> nearestColor;
    double total = 0;
};

Assignment assign(const ColorBins& bins, const std::vector<int>& chosen) {
    const std::size_t n = bins.weight.size();
    Assignment a{std::vector<float>(n), std::vector<float>(n), std::vector<int>(n), 0};
    for (std::size_t i = 0; i < n; ++i) {
        float best = std::numeric_limits<float>::max(), next = best;
        int bestColor = -1;
        for (int k : chosen) {
            const float d = bins.distance[i][k];
            if (d < best) {
                next = best;
                best = d;
                bestColor = k;
            } else if (d < next) {
                next = d;
            }
        }
        a.nearest[i] = best;
        a.second[i] = next;
        a.nearestColor[i] = bestColor;
        a.total += bins.weight[i] * best;
    }
    return a;
}

// The error after `out` leaves the choice and `in` joins it.
double totalAfterSwap(const ColorBins& bins, const Assignment& a, int out, int in) {
    double total = 0;
    for (std::size_t i = 0; i < bins.weight.size(); ++i) {
        const float kept = a.nearestColor[i] == out ? a.second[i] : a.nearest[i];
        total += bins.weight[i] * std::min(kept, bins.distance[i][in]);
    }
    return total;
}

} // namespace

std::vector<HardwareColor> choosePalette(std::span<const cpc::DisplayColor> pixels, int colours,
                                         std::span<const HardwareColor> fixed) {
    std::vector<HardwareColor> palette(fixed.begin(), fixed.end());
    const ColorBins bins = binnedColors(pixels);
    if (bins.weight.empty()) return palette;

    // Greedy: add the colour that lowers the error most, while one does.
    std::vector<int> chosen;
    std::vector<float> nearest(bins.weight.size(), std::numeric_limits<float>::max());
    for (HardwareColor color : fixed) {
        chosen.push_back(color.number());
        for (std::size_t i = 0; i < bins.weight.size(); ++i)
            nearest[i] = std::min(nearest[i], bins.distance[i][color.number()]);
    }
    const std::size_t wanted = std::max<std::size_t>(colours, fixed.size());
    while (chosen.size() < wanted) {
        int best = -1;
        double bestGain = chosen.empty() ? -1 : 0;
        for (int k = 0; k < Candidates; ++k) {
            if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) continue;
            double gain = 0;
            for (std::size_t i = 0; i < bins.weight.size(); ++i)
                gain += bins.weight[i] *
                        std::max(0.0f, std::min(nearest[i], 1e30f) - bins.distance[i][k]);
            if (gain > bestGain) {
                bestGain = gain;
                best = k;
            }
        }
        if (best < 0) break;
        chosen.push_back(best);
        for (std::size_t i = 0; i < bins.weight.size(); ++i)
            nearest[i] = std::min(nearest[i], bins.distance[i][best]);
    }

    // Then swap a chosen colour for another while that lowers the error: the greedy start can
    // spend a place on a colour between two that the picture holds.
    Assignment current = assign(bins, chosen);
    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t slot = fixed.size(); slot < chosen.size(); ++slot) {
            for (int k = 0; k < Candidates; ++k) {
                if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) continue;
                if (totalAfterSwap(bins, current, chosen[slot], k) < current.total * (1 - 1e-6)) {
                    chosen[slot] = k;
                    current = assign(bins, chosen);
                    improved = true;
                }
            }
        }
    }

    // A colour nearest to no pixel serves nothing.
    for (std::size_t slot = fixed.size(); slot < chosen.size(); ++slot)
        if (const int k = chosen[slot];
            std::find(current.nearestColor.begin(), current.nearestColor.end(), k) !=
            current.nearestColor.end())
            palette.push_back(HardwareColor(k));
    return palette;
}

namespace {

// The hardware colours of a picture drawn in 16 of them or fewer; nothing for any other.
std::optional<std::vector<HardwareColor>> exactColors(std::span<const cpc::DisplayColor> pixels) {
    std::array<bool, Candidates> present{};
    int count = 0;
    for (const cpc::DisplayColor& p : pixels) {
        const auto color = std::find(cpc::Hardware_Colors.begin(), cpc::Hardware_Colors.end(), p);
        if (color == cpc::Hardware_Colors.end()) return std::nullopt;
        bool& seen = present[color - cpc::Hardware_Colors.begin()];
        if (!seen && ++count > cpc::Pen::Count) return std::nullopt;
        seen = true;
    }
    std::vector<HardwareColor> colors;
    for (int k = 0; k < Candidates; ++k)
        if (present[k]) colors.push_back(HardwareColor(k));
    return colors;
}

} // namespace

std::vector<HardwareColor> choosePaletteForDithering(std::span<const cpc::DisplayColor> pixels,
                                                     int width, Dithering dithering, int colours) {
    // Nothing to mix: the picture's own colours, and the dither leaves every pixel as it is.
    if (auto colors = exactColors(pixels); colors && colors->size() <= std::size_t(colours))
        return *colors;
    std::vector<HardwareColor> palette;
    for (int k = 0; k < Candidates; ++k)
        palette.push_back(HardwareColor(k));
    // The rounds dither a picture of half the width and height, each pixel the mean of four:
    // the colours a dither needs are the same, for a quarter of the work.
    const int height = static_cast<int>(pixels.size()) / width;
    const int halfWidth = width / 2, halfHeight = height / 2;
    std::vector<cpc::DisplayColor> half(static_cast<std::size_t>(halfWidth) * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            LinearRgb sum;
            for (int i : {2 * y * width + 2 * x, 2 * y * width + 2 * x + 1,
                          (2 * y + 1) * width + 2 * x, (2 * y + 1) * width + 2 * x + 1}) {
                const LinearRgb c = linearOf(pixels[i]);
                sum.red += c.red / 4;
                sum.green += c.green / 4;
                sum.blue += c.blue / 4;
            }
            half[y * halfWidth + x] = srgbOf(sum);
        }
    }
    // A few at a time, since the colours that leave hand their pixels to the others. The ordered
    // dither mixes two colours a pixel, so that one round tells already what it needs.
    // Fewer colours than 16 take further rounds, each letting a quarter of those left go.
    std::vector<std::size_t> rounds = dithering == Dithering::Bayer4
                                          ? std::vector<std::size_t>{16}
                                          : std::vector<std::size_t>{21, 18, 16};
    while (rounds.back() > std::size_t(colours))
        rounds.push_back(std::max<std::size_t>(colours, rounds.back() * 3 / 4));
    for (std::size_t keep : rounds) {
        std::array<int, Candidates> uses{};
        for (std::uint8_t index : mapToPalette(half, halfWidth, palette, dithering))
            ++uses[index];
        std::vector<int> order(palette.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return uses[a] > uses[b]; });
        std::vector<HardwareColor> kept;
        for (std::size_t rank = 0; rank < order.size() && kept.size() < keep; ++rank)
            if (uses[order[rank]] > 0) kept.push_back(palette[order[rank]]);
        palette = std::move(kept);
    }
    return palette;
}

} // namespace prism
