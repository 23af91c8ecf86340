#include "palette_choice.h"

#include "shared/model/color_space.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <limits>
#include <optional>
#include <thread>

namespace cpc {

namespace {

constexpr int Candidates = FirmwareColor::Count;

// The picture's colours gathered in bins of `bits` a component (4: 4,096 at most), each with its
// pixel count, its mean colour and its distance to every hardware colour. Close colours are
// equally far from colours 132 or 244 levels apart, so the choice loses nothing by the binning.
struct ColorBins {
    std::vector<float> weight;
    std::vector<LinearRgb> light;
    std::vector<Lab> color;
    std::vector<std::array<float, Candidates>> distance;
};

ColorBins binnedColors(std::span<const DisplayColor> pixels, int bits = 4) {
    struct Sum {
        int count = 0;
        float red = 0, green = 0, blue = 0;
    };
    std::vector<Sum> sums(std::size_t(1) << 3 * bits);
    const int drop = 8 - bits;
    for (const DisplayColor& p : pixels) {
        Sum& sum = sums[(p.red >> drop) << 2 * bits | (p.green >> drop) << bits | p.blue >> drop];
        const LinearRgb linear = linearOf(p);
        ++sum.count;
        sum.red += linear.red;
        sum.green += linear.green;
        sum.blue += linear.blue;
    }
    ColorBins bins;
    for (const Sum& sum : sums) {
        if (sum.count == 0) continue;
        const LinearRgb light{sum.red / sum.count, sum.green / sum.count, sum.blue / sum.count};
        const Lab mean = labOf(light);
        std::array<float, Candidates> distance{};
        for (int k = 0; k < Candidates; ++k)
            distance[k] = std::sqrt(squaredDistance(mean, Hardware_Lab[k]));
        bins.weight.push_back(static_cast<float>(sum.count));
        bins.light.push_back(light);
        bins.color.push_back(mean);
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

std::vector<FirmwareColor> choosePalette(std::span<const DisplayColor> pixels, int colours,
                                         std::span<const FirmwareColor> fixed) {
    std::vector<FirmwareColor> palette(fixed.begin(), fixed.end());
    const ColorBins bins = binnedColors(pixels);
    if (bins.weight.empty()) return palette;

    // Greedy: add the colour that lowers the error most, while one does.
    std::vector<int> chosen;
    std::vector<float> nearest(bins.weight.size(), std::numeric_limits<float>::max());
    for (FirmwareColor color : fixed) {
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
            palette.push_back(FirmwareColor(k));
    return palette;
}

namespace {

// The hardware colours of a picture drawn in 16 of them or fewer; nothing for any other.
std::optional<std::vector<FirmwareColor>> exactColors(std::span<const DisplayColor> pixels) {
    std::array<bool, Candidates> present{};
    int count = 0;
    for (const DisplayColor& p : pixels) {
        const auto color = std::find(Hardware_Colors.begin(), Hardware_Colors.end(), p);
        if (color == Hardware_Colors.end()) return std::nullopt;
        bool& seen = present[color - Hardware_Colors.begin()];
        if (!seen && ++count > Pen::Count) return std::nullopt;
        seen = true;
    }
    std::vector<FirmwareColor> colors;
    for (int k = 0; k < Candidates; ++k)
        if (present[k]) colors.push_back(FirmwareColor(k));
    return colors;
}

// A picture of half the width and height, each pixel the mean light of four: the colours a
// dither needs are the same, for a quarter of the work.
struct HalfPicture {
    std::vector<DisplayColor> pixels;
    int width;
};

HalfPicture halfPicture(std::span<const DisplayColor> pixels, int width) {
    const int height = static_cast<int>(pixels.size()) / width;
    HalfPicture half{std::vector<DisplayColor>(std::size_t(width / 2) * (height / 2)), width / 2};
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < half.width; ++x) {
            LinearRgb sum;
            for (int i : {2 * y * width + 2 * x, 2 * y * width + 2 * x + 1,
                          (2 * y + 1) * width + 2 * x, (2 * y + 1) * width + 2 * x + 1}) {
                const LinearRgb c = linearOf(pixels[i]);
                sum.red += c.red / 4;
                sum.green += c.green / 4;
                sum.blue += c.blue / 4;
            }
            half.pixels[y * half.width + x] = srgbOf(sum);
        }
    }
    return half;
}

// The half picture dithered over all the candidates, and the colours used least leave, a few at
// a time, since the colours that leave hand their pixels to the others: the indices of those
// kept. The ordered dither mixes two colours a pixel, so that one round tells already what it
// needs. `rounds` are the first counts kept; fewer colours take further rounds, each letting a
// quarter of those left go.
std::vector<std::size_t> keptByUse(const HalfPicture& half,
                                   std::span<const DisplayColor> candidates, Dithering dithering,
                                   std::vector<std::size_t> rounds, std::size_t colours) {
    std::vector<std::size_t> kept(candidates.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        kept[k] = k;
    while (rounds.back() > colours)
        rounds.push_back(std::max(colours, rounds.back() * 3 / 4));
    for (std::size_t keep : rounds) {
        std::vector<DisplayColor> palette;
        for (std::size_t k : kept)
            palette.push_back(candidates[k]);
        std::vector<int> uses(palette.size());
        for (std::uint8_t index : trialMapToPalette(half.pixels, half.width, palette, dithering))
            ++uses[index];
        std::vector<int> order(palette.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return uses[a] > uses[b]; });
        std::vector<std::size_t> next;
        for (std::size_t rank = 0; rank < order.size() && next.size() < keep; ++rank)
            if (uses[order[rank]] > 0) next.push_back(kept[order[rank]]);
        kept = std::move(next);
    }
    return kept;
}

// The hardware colours a dither over all 27 uses most.
std::vector<FirmwareColor> paletteByUse(const HalfPicture& half, Dithering dithering,
                                        std::size_t colours) {
    std::vector<DisplayColor> all(Hardware_Colors.begin(), Hardware_Colors.end());
    std::vector<FirmwareColor> palette;
    for (std::size_t k :
         keptByUse(half, all, dithering,
                   dithering == Dithering::Bayer4 ? std::vector<std::size_t>{16}
                                                  : std::vector<std::size_t>{21, 18, 16},
                   colours))
        palette.push_back(FirmwareColor(static_cast<int>(k)));
    return palette;
}

// A dither of few inks shows the mixes of two of them as much as the inks: a palette without a
// dark and a light ink loses the picture's blacks and whites, whatever its middle colours. So
// each bin is judged by the nearest mix that a pair of chosen inks makes (sampled along the way
// between them in linear light), plus the grain of that mix.
constexpr int Mix_Steps = 8;

struct Mix {
    Lab color;
    // Seen from afar, a few pixels at a time (nine, say) hold a whole number of each ink: the
    // mean distance from the mix to the two mixes of ninths around it. Least near either ink,
    // and largest in the shadows, where a lone light dot among dark ones shows most.
    float grain;
};

using PairMixes = std::array<Mix, Mix_Steps - 1>;

// The mixes of each pair a < b, at a * Candidates + b; made at first use, after the hardware
// colours' tables that another file makes.
const std::vector<PairMixes>& pairMixes() {
    static const std::vector<PairMixes> all = [] {
        std::vector<PairMixes> all(Candidates * Candidates);
        for (int a = 0; a < Candidates; ++a) {
            for (int b = a + 1; b < Candidates; ++b) {
                const LinearRgb x = Hardware_Linear[a], y = Hardware_Linear[b];
                const auto mixAt = [&](float t) {
                    return labOf(LinearRgb{x.red + t * (y.red - x.red),
                                           x.green + t * (y.green - x.green),
                                           x.blue + t * (y.blue - x.blue)});
                };
                for (int step = 1; step < Mix_Steps; ++step) {
                    const float t = static_cast<float>(step) / Mix_Steps;
                    const float ninths = t * 9, below = std::floor(ninths), above = ninths - below;
                    const Lab mix = mixAt(t);
                    all[a * Candidates + b][step - 1] = {
                        mix, (1 - above) * std::sqrt(squaredDistance(mix, mixAt(below / 9))) +
                                 above * std::sqrt(squaredDistance(mix, mixAt((below + 1) / 9)))};
                }
            }
        }
        return all;
    }();
    return all;
}

// Each bin's error when shown by two inks, computed for the pairs the search asks about only.
class MixErrors {
public:
    MixErrors(const ColorBins& bins, float grainWeight)
        : bins_(bins), grainWeight_(grainWeight), errors_(Candidates * Candidates) {}

    const std::vector<float>& of(int a, int b) {
        if (a > b) std::swap(a, b);
        std::vector<float>& errors = errors_[a * Candidates + b];
        if (!errors.empty()) return errors;
        errors.resize(bins_.weight.size());
        const PairMixes& mixes = pairMixes()[a * Candidates + b];
        for (std::size_t i = 0; i < errors.size(); ++i) {
            float best = std::min(bins_.distance[i][a], bins_.distance[i][b]);
            if (a != b) {
                for (const Mix& mix : mixes) {
                    // The square root only where the mix can win.
                    const float grain = grainWeight_ * mix.grain, room = best - grain;
                    if (room <= 0) continue;
                    const float squared = squaredDistance(bins_.color[i], mix.color);
                    if (squared < room * room) best = std::sqrt(squared) + grain;
                }
            }
            errors[i] = best;
        }
        return errors;
    }

private:
    const ColorBins& bins_;
    float grainWeight_;
    std::vector<std::vector<float>> errors_;
};

// The `colours` inks whose mixes show the bins best: added one at a time, each the one that
// leaves the least error (a further ink always narrows the mixes, and so the grain), then each
// swapped for another while that lowers the error.
std::vector<FirmwareColor> paletteOfMixes(const ColorBins& bins, std::size_t colours,
                                          float grainWeight) {
    MixErrors mixes(bins, grainWeight);
    const std::size_t n = bins.weight.size();
    // Each bin's error under `chosen` and `extra`, from what it is under `chosen` alone.
    const auto withColor = [&](std::vector<float> errors, std::span<const int> chosen, int extra) {
        for (int k : chosen) {
            const std::vector<float>& pair = mixes.of(k, extra);
            for (std::size_t i = 0; i < n; ++i)
                errors[i] = std::min(errors[i], pair[i]);
        }
        const std::vector<float>& alone = mixes.of(extra, extra);
        for (std::size_t i = 0; i < n; ++i)
            errors[i] = std::min(errors[i], alone[i]);
        return errors;
    };
    const auto total = [&](const std::vector<float>& errors) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += bins.weight[i] * errors[i];
        return sum;
    };
    const auto absent = [](const std::vector<int>& chosen, int k) {
        return std::find(chosen.begin(), chosen.end(), k) == chosen.end();
    };
    const std::vector<float> none(n, std::numeric_limits<float>::max());

    std::vector<int> chosen;
    std::vector<float> errors = none;
    while (chosen.size() < colours) {
        int best = 0;
        double bestSum = std::numeric_limits<double>::max();
        std::vector<float> bestErrors;
        for (int k = 0; k < Candidates; ++k) {
            if (!absent(chosen, k)) continue;
            std::vector<float> candidate = withColor(errors, chosen, k);
            if (const double sum = total(candidate); sum < bestSum) {
                bestSum = sum;
                best = k;
                bestErrors = std::move(candidate);
            }
        }
        chosen.push_back(best);
        errors = std::move(bestErrors);
    }
    double current = total(errors);

    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t slot = 0; slot < chosen.size(); ++slot) {
            std::vector<int> others = chosen;
            others.erase(others.begin() + slot);
            std::vector<float> without = none;
            for (std::size_t j = 0; j < others.size(); ++j)
                without = withColor(std::move(without), std::span(others).first(j), others[j]);
            for (int k = 0; k < Candidates; ++k) {
                if (!absent(chosen, k)) continue;
                if (const double sum = total(withColor(without, others, k));
                    sum < current * (1 - 1e-6)) {
                    current = sum;
                    chosen[slot] = k;
                    improved = true;
                }
            }
        }
    }
    std::vector<FirmwareColor> palette;
    for (int k : chosen)
        palette.push_back(FirmwareColor(k));
    return palette;
}

// Two inks: an error diffusion in light shows each colour as the mix on the way between them
// nearest in light, whatever the mix nearest to the eye. The `count` pairs whose such mixes come
// closest to the bins (a magenta and a yellow mix into skin where a grey and an orange look nearer
// but leave its shadows out).
std::vector<std::vector<FirmwareColor>> pairsOfLightMixes(const ColorBins& bins, int count) {
    struct Pair {
        double error;
        int a, b;
    };
    std::vector<Pair> pairs;
    for (int a = 0; a < Candidates; ++a) {
        for (int b = a + 1; b < Candidates; ++b) {
            const LinearRgb x = Hardware_Linear[a], y = Hardware_Linear[b];
            const LinearRgb along{y.red - x.red, y.green - x.green, y.blue - x.blue};
            const float length =
                along.red * along.red + along.green * along.green + along.blue * along.blue;
            double error = 0;
            for (std::size_t i = 0; i < bins.weight.size(); ++i) {
                const LinearRgb c = bins.light[i];
                const float t =
                    std::clamp(((c.red - x.red) * along.red + (c.green - x.green) * along.green +
                                (c.blue - x.blue) * along.blue) /
                                   length,
                               0.0f, 1.0f);
                const Lab mix = labOf(LinearRgb{x.red + t * along.red, x.green + t * along.green,
                                                x.blue + t * along.blue});
                error += bins.weight[i] * std::sqrt(squaredDistance(mix, bins.color[i]));
            }
            pairs.push_back({error, a, b});
        }
    }
    std::partial_sort(pairs.begin(), pairs.begin() + count, pairs.end(),
                      [](const Pair& p, const Pair& q) { return p.error < q.error; });
    std::vector<std::vector<FirmwareColor>> best;
    for (int i = 0; i < count; ++i)
        best.push_back({FirmwareColor(pairs[i].a), FirmwareColor(pairs[i].b)});
    return best;
}

// How far a dither over `palette` looks from the picture: the half picture dithered, and the
// light of each 2 x 2 block of it against the source's, as CIELAB distances.
double lookedError(const HalfPicture& half, std::span<const DisplayColor> palette,
                   Dithering dithering) {
    const std::vector<std::uint8_t> indices =
        trialMapToPalette(half.pixels, half.width, palette, dithering);
    const int height = static_cast<int>(half.pixels.size()) / half.width;
    double total = 0;
    for (int y = 0; y + 1 < height; y += 2) {
        for (int x = 0; x + 1 < half.width; x += 2) {
            LinearRgb source, shown;
            for (int i : {y * half.width + x, y * half.width + x + 1, (y + 1) * half.width + x,
                          (y + 1) * half.width + x + 1}) {
                const LinearRgb s = linearOf(half.pixels[i]);
                const LinearRgb d = linearOf(palette[indices[i]]);
                source = {source.red + s.red, source.green + s.green, source.blue + s.blue};
                shown = {shown.red + d.red, shown.green + d.green, shown.blue + d.blue};
            }
            const auto quarter = [](LinearRgb c) {
                return LinearRgb{c.red / 4, c.green / 4, c.blue / 4};
            };
            total += std::sqrt(squaredDistance(labOf(quarter(source)), labOf(quarter(shown))));
        }
    }
    return total;
}

// Which of the candidate palettes looks closest once dithered (the first of those that look
// closest), each dithered once on a thread of its own: the half picture, or with `seen` the whole
// picture, judged as the eye blurs it; the winner's whole dither is then handed to `chosenTrial`,
// where one is given, for mapToPalette.
std::size_t closestLooking(std::span<const DisplayColor> pixels, int width, const HalfPicture& half,
                           const std::vector<std::vector<DisplayColor>>& candidates,
                           Dithering dithering, const std::optional<BlurredPicture>& seen,
                           std::optional<TrialDither>* chosenTrial) {
    // Each whole picture's trial is kept until the winner's is handed on.
    std::vector<TrialDither> trials(seen ? candidates.size() : 0);
    const auto looked = [&](std::size_t k) {
        if (!seen) return lookedError(half, candidates[k], dithering);
        trials[k] = trialDither(pixels, width, candidates[k], dithering);
        return seen->differenceOf(candidates[k], trials[k].indices);
    };
    std::vector<std::future<double>> errors;
    for (std::size_t k = 0; k < candidates.size(); ++k)
        errors.push_back(std::async(std::launch::async, looked, k));
    std::size_t best = 0;
    double bestError = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k < errors.size(); ++k)
        if (const double error = errors[k].get(); error < bestError) {
            bestError = error;
            best = k;
        }
    if (seen && chosenTrial) *chosenTrial = std::move(trials[best]);
    return best;
}

// Up to this many colours, the palette is chosen for its mixes; with more, the dither finds
// near inks for most colours, and those it uses most serve it best.
constexpr int Few_Colours = 8;

// From this many colours on, the inks a dither uses most may still serve it better than those of
// the nearest mixes, and are tried too. (Only Mode 0 has so many pens: its rounds are cheap.)
constexpr int By_Use_Too = 5;

// How much the grain counts against a mix: pictures differ in how much of it the eye forgives
// (smooth areas, detail), so each weight gives a palette and a dither of the picture decides.
constexpr float Grain_Weights[] = {0, 0.5f, 1.5f, 3, 4.5f, 7.5f};

// How many of the pairs whose mixes in light come nearest are tried beside those.
constexpr int Light_Mix_Pairs = 3;

} // namespace

std::vector<FirmwareColor> choosePaletteForDithering(std::span<const DisplayColor> pixels,
                                                     int width, Dithering dithering, int colours,
                                                     std::optional<TrialDither>* chosenTrial) {
    // Nothing to mix: the picture's own colours, and the dither leaves every pixel as it is.
    if (auto colors = exactColors(pixels); colors && colors->size() <= std::size_t(colours))
        return *colors;
    // Two inks are judged on the whole picture: they need no half one.
    const HalfPicture half = colours == 2 ? HalfPicture{} : halfPicture(pixels, width);
    if (colours > Few_Colours) return paletteByUse(half, dithering, colours);
    // Bins of 3 bits: the mixes are judged coarsely, and the search stays cheap.
    const ColorBins bins = binnedColors(pixels, 3);
    // The candidates, each found on a thread of its own.
    using Palettes = std::vector<std::vector<FirmwareColor>>;
    std::vector<std::future<Palettes>> found;
    if (colours >= By_Use_Too)
        found.push_back(std::async(
            std::launch::async, [&] { return Palettes{paletteByUse(half, dithering, colours)}; }));
    for (float grainWeight : Grain_Weights)
        found.push_back(std::async(std::launch::async, [&, grainWeight] {
            return Palettes{paletteOfMixes(bins, colours, grainWeight)};
        }));
    // Two inks are dithered over the whole picture, not the half one, and judged as the eye blurs
    // it: their mixes come out too coarse at half size, or in 2 x 2 blocks, to tell the pairs
    // apart. (Measured at every third pixel of every third row: enough to rank them.)
    std::future<BlurredPicture> blurred;
    if (colours == 2) {
        found.push_back(std::async(std::launch::async,
                                   [&] { return pairsOfLightMixes(bins, Light_Mix_Pairs); }));
        blurred = std::async(std::launch::async, [&] { return BlurredPicture(pixels, width, 3); });
    }
    std::vector<std::vector<FirmwareColor>> candidates;
    for (std::future<Palettes>& some : found)
        for (std::vector<FirmwareColor>& candidate : some.get())
            if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
                candidates.push_back(std::move(candidate));
    const std::optional<BlurredPicture> seen =
        blurred.valid() ? std::optional(blurred.get()) : std::nullopt;
    std::vector<std::vector<DisplayColor>> shown;
    for (const std::vector<FirmwareColor>& candidate : candidates)
        shown.push_back(displayColorsOf(candidate));
    return candidates[closestLooking(pixels, width, half, shown, dithering, seen, chosenTrial)];
}

// The CPC Plus: the inks are chosen among 4,096 colours, too many to weigh one by one as the 27
// are. They are clustered instead, over the picture's binned colours, and the clusters' colours
// snapped to the Plus's grid of 16 levels a component.
namespace {

// The grid colour whose components are nearest to a light's, a light beyond the screen's range
// cut to it.
PlusColor snappedToGrid(LinearRgb light) {
    const auto cut = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return nearestPlusColor(srgbOf({cut(light.red), cut(light.green), cut(light.blue)}));
}

Lab plusLab(PlusColor color) {
    return labOf(displayColorOf(color));
}

// The Plus colours of a picture drawn in them only, those of `fixed` left out, when they are no
// more than `most`; nothing for any other.
std::optional<std::vector<PlusColor>> exactPlusColors(std::span<const DisplayColor> pixels,
                                                      std::span<const PlusColor> fixed,
                                                      std::size_t most) {
    std::vector<bool> present(PlusColor::Count);
    for (PlusColor color : fixed)
        present[color.word()] = true;
    std::vector<PlusColor> colors;
    for (const DisplayColor& p : pixels) {
        const PlusColor color = nearestPlusColor(p);
        if (displayColorOf(color) != p) return std::nullopt;
        if (present[color.word()]) continue;
        if (colors.size() == most) return std::nullopt;
        present[color.word()] = true;
        colors.push_back(color);
    }
    return colors;
}

// Where the clusters are made: in CIELAB, where nearness is what the eye sees, or in light,
// where a dither's mixes add up.
enum class ClusterSpace { Lab, Light };

using Point = std::array<float, 3>;

Point pointOf(const ColorBins& bins, std::size_t i, ClusterSpace space) {
    if (space == ClusterSpace::Lab)
        return {bins.color[i].lightness, bins.color[i].a, bins.color[i].b};
    // Light scaled to CIELAB's range, so that both spaces stop alike.
    const LinearRgb& c = bins.light[i];
    return {100 * c.red, 100 * c.green, 100 * c.blue};
}

Point pointOf(PlusColor color, ClusterSpace space) {
    if (space == ClusterSpace::Lab) {
        const Lab lab = plusLab(color);
        return {lab.lightness, lab.a, lab.b};
    }
    const LinearRgb c = linearOf(displayColorOf(color));
    return {100 * c.red, 100 * c.green, 100 * c.blue};
}

float squaredDistance(const Point& x, const Point& y) {
    const float d0 = x[0] - y[0], d1 = x[1] - y[1], d2 = x[2] - y[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

// `free` clusters beside the fixed colours' (which stay where they are), by Lloyd's iterations
// from a start that takes, one at a time, the bin that the chosen centres serve worst (its
// weight by its squared distance): the mean light of each free cluster's bins. The first `pinned`
// free centres stay at that start, as the fixed ones do.
std::vector<LinearRgb> clusterLights(const ColorBins& bins, std::span<const PlusColor> fixed,
                                     std::size_t free, ClusterSpace space, std::size_t pinned = 0) {
    const std::size_t n = bins.weight.size();
    std::vector<Point> points(n);
    for (std::size_t i = 0; i < n; ++i)
        points[i] = pointOf(bins, i, space);
    std::vector<Point> centres;
    for (PlusColor color : fixed)
        centres.push_back(pointOf(color, space));
    std::vector<LinearRgb> lights(centres.size());
    std::vector<float> nearest(n, std::numeric_limits<float>::max());
    if (centres.empty()) {
        // From the picture's mean: the first centre is the bin farthest from it.
        Point mean{};
        double total = 0;
        for (std::size_t i = 0; i < n; ++i) {
            for (int c = 0; c < 3; ++c)
                mean[c] += bins.weight[i] * points[i][c];
            total += bins.weight[i];
        }
        for (float& c : mean)
            c = static_cast<float>(c / total);
        for (std::size_t i = 0; i < n; ++i)
            nearest[i] = squaredDistance(points[i], mean);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            for (const Point& centre : centres)
                nearest[i] = std::min(nearest[i], squaredDistance(points[i], centre));
    }
    while (centres.size() < fixed.size() + free) {
        std::size_t worst = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (bins.weight[i] * nearest[i] > bins.weight[worst] * nearest[worst]) worst = i;
        if (nearest[worst] == 0) break; // every bin is a centre already
        centres.push_back(points[worst]);
        lights.push_back(bins.light[worst]);
        for (std::size_t i = 0; i < n; ++i)
            nearest[i] = std::min(nearest[i], squaredDistance(points[i], points[worst]));
    }

    std::vector<int> cluster(n, -1);
    constexpr int Most_Rounds = 40;
    for (int round = 0; round < Most_Rounds; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            int best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (std::size_t k = 0; k < centres.size(); ++k)
                if (const float d = squaredDistance(points[i], centres[k]); d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(k);
                }
            moved |= cluster[i] != best;
            cluster[i] = best;
        }
        if (!moved) break;
        std::vector<Point> sums(centres.size());
        std::vector<LinearRgb> lightSums(centres.size());
        std::vector<double> weights(centres.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(cluster[i]);
            const float w = bins.weight[i];
            for (int c = 0; c < 3; ++c)
                sums[k][c] += w * points[i][c];
            lightSums[k] = {lightSums[k].red + w * bins.light[i].red,
                            lightSums[k].green + w * bins.light[i].green,
                            lightSums[k].blue + w * bins.light[i].blue};
            weights[k] += w;
        }
        for (std::size_t k = fixed.size() + pinned; k < centres.size(); ++k) {
            if (weights[k] == 0) continue;
            const auto w = static_cast<float>(weights[k]);
            centres[k] = {sums[k][0] / w, sums[k][1] / w, sums[k][2] / w};
            lights[k] = {lightSums[k].red / w, lightSums[k].green / w, lightSums[k].blue / w};
        }
    }
    return {lights.begin() + static_cast<std::ptrdiff_t>(fixed.size()), lights.end()};
}

// The free inks snapped to the grid, a colour given twice (or a fixed one) kept once.
std::vector<PlusColor> snappedPalette(std::span<const PlusColor> fixed,
                                      std::span<const LinearRgb> lights) {
    std::vector<PlusColor> palette(fixed.begin(), fixed.end());
    for (const LinearRgb& light : lights)
        if (const PlusColor color = snappedToGrid(light);
            std::find(palette.begin(), palette.end(), color) == palette.end())
            palette.push_back(color);
    return palette;
}

// Each bin's distance to its nearest and second nearest ink, and which is the nearest: enough to
// weigh an ink's move in one pass over the bins.
struct PlusAssignment {
    std::vector<float> nearest, second;
    std::vector<int> nearestInk;
    double total = 0;

    PlusAssignment(const ColorBins& bins, std::span<const Lab> inks)
        : nearest(bins.weight.size()), second(bins.weight.size()), nearestInk(bins.weight.size()) {
        for (std::size_t i = 0; i < bins.weight.size(); ++i) {
            float best = std::numeric_limits<float>::max(), next = best;
            for (std::size_t k = 0; k < inks.size(); ++k) {
                const float d = std::sqrt(cpc::squaredDistance(bins.color[i], inks[k]));
                if (d < best) {
                    next = best;
                    best = d;
                    nearestInk[i] = static_cast<int>(k);
                } else if (d < next) {
                    next = d;
                }
            }
            nearest[i] = best;
            second[i] = next;
            total += bins.weight[i] * best;
        }
    }

    // The error once ink `slot` shows as `color`.
    double totalAfterMove(const ColorBins& bins, int slot, const Lab& color) const {
        double sum = 0;
        for (std::size_t i = 0; i < bins.weight.size(); ++i) {
            const float kept = nearestInk[i] == slot ? second[i] : nearest[i];
            // The square root only where the moved ink can be nearer.
            const float squared = cpc::squaredDistance(bins.color[i], color);
            sum += bins.weight[i] * (squared < kept * kept ? std::sqrt(squared) : kept);
        }
        return sum;
    }
};

// Each free ink moved to a neighbouring grid colour (a level up or down in any components)
// while that lowers the error of the nearest inks; the inks nearest to no bin then leave.
std::vector<PlusColor> refinedOnGrid(const ColorBins& bins, std::vector<PlusColor> palette,
                                     std::size_t fixed) {
    std::vector<Lab> labs;
    for (PlusColor color : palette)
        labs.push_back(plusLab(color));
    PlusAssignment current(bins, labs);
    constexpr int Most_Sweeps = 6;
    for (int sweep = 0, improved = 1; improved && sweep < Most_Sweeps; ++sweep) {
        improved = 0;
        for (std::size_t slot = fixed; slot < palette.size(); ++slot) {
            const PlusColor at = palette[slot];
            PlusColor best = at;
            double bestTotal = current.total * (1 - 1e-6);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dg = -1; dg <= 1; ++dg)
                    for (int db = -1; db <= 1; ++db) {
                        const int r = at.red + dr, g = at.green + dg, b = at.blue + db;
                        if ((dr == 0 && dg == 0 && db == 0) || std::min({r, g, b}) < 0 ||
                            std::max({r, g, b}) >= PlusColor::Levels)
                            continue;
                        const PlusColor next{static_cast<std::uint8_t>(r),
                                             static_cast<std::uint8_t>(g),
                                             static_cast<std::uint8_t>(b)};
                        if (std::find(palette.begin(), palette.end(), next) != palette.end())
                            continue;
                        if (const double total =
                                current.totalAfterMove(bins, static_cast<int>(slot), plusLab(next));
                            total < bestTotal) {
                            bestTotal = total;
                            best = next;
                        }
                    }
            if (best == at) continue;
            palette[slot] = best;
            labs[slot] = plusLab(best);
            current = PlusAssignment(bins, labs);
            improved = 1;
        }
    }
    std::vector<PlusColor> used(palette.begin(), palette.begin() + std::ptrdiff_t(fixed));
    for (std::size_t slot = fixed; slot < palette.size(); ++slot)
        if (std::find(current.nearestInk.begin(), current.nearestInk.end(), int(slot)) !=
            current.nearestInk.end())
            used.push_back(palette[slot]);
    return used;
}

// Inks added while fewer than `wanted` (clusters that snapped onto one colour leave places): each
// the grid colour of one of the bins served worst that lowers the error of the nearest inks most.
std::vector<PlusColor> filledPalette(const ColorBins& bins, std::vector<PlusColor> palette,
                                     std::size_t wanted) {
    constexpr std::size_t Worst_Bins = 32;
    while (palette.size() < wanted) {
        std::vector<Lab> labs;
        for (PlusColor color : palette)
            labs.push_back(plusLab(color));
        const PlusAssignment current(bins, labs);
        std::vector<std::size_t> order(bins.weight.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const std::size_t worst = std::min(Worst_Bins, order.size());
        std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(worst), order.end(),
                          [&](std::size_t a, std::size_t b) {
                              return bins.weight[a] * current.nearest[a] >
                                     bins.weight[b] * current.nearest[b];
                          });
        PlusColor best;
        double bestGain = 0;
        for (std::size_t rank = 0; rank < worst; ++rank) {
            const PlusColor color = snappedToGrid(bins.light[order[rank]]);
            if (std::find(palette.begin(), palette.end(), color) != palette.end()) continue;
            const Lab lab = plusLab(color);
            double gain = 0;
            for (std::size_t i = 0; i < bins.weight.size(); ++i)
                gain += bins.weight[i] *
                        std::max(0.0f, current.nearest[i] -
                                           std::sqrt(cpc::squaredDistance(bins.color[i], lab)));
            if (gain > bestGain) {
                bestGain = gain;
                best = color;
            }
        }
        if (bestGain == 0) break;
        palette.push_back(best);
    }
    return palette;
}

std::vector<PlusColor> nearestPlusPalette(const ColorBins& bins, std::span<const PlusColor> fixed,
                                          std::size_t free) {
    return refinedOnGrid(
        bins,
        filledPalette(bins,
                      snappedPalette(fixed, clusterLights(bins, fixed, free, ClusterSpace::Lab)),
                      fixed.size() + free),
        fixed.size());
}

// A palette's free inks moved away from the picture's mean light by `factor`: an error
// diffusion only reaches the colours inside its inks' span, and clusters' means lie inside the
// picture's, so its darks and lights need inks beyond them.
std::vector<LinearRgb> spread(std::vector<LinearRgb> lights, LinearRgb mean, float factor) {
    for (LinearRgb& c : lights)
        c = {mean.red + factor * (c.red - mean.red), mean.green + factor * (c.green - mean.green),
             mean.blue + factor * (c.blue - mean.blue)};
    return lights;
}

// Palettes of this many inks or fewer are not moved by dithering.
constexpr int Few_Inks_Moved = 4;

// How a dithering palette's moves are judged: on one band of 8 rows in every `bandStride` of the
// picture, for `rounds` rounds of moves at most. Floyd-Steinberg's palette is near its best after
// two on half the picture; Atkinson's (which lets a quarter of the error go, so its inks must lie
// nearer the picture's colours) and an ordered dither's (whose mixes are its inks' pairs) travel
// farther from the candidates: twice the rounds, on a quarter of the picture, for the same work.
struct Refinement {
    int rounds, bandStride;
};

Refinement refinementOf(Dithering dithering) {
    return dithering == Dithering::FloydSteinberg ? Refinement{2, 2} : Refinement{4, 4};
}

// Runs `task(0)` .. `task(count - 1)` on as many threads as the machine has cores.
template <typename Task> void inParallel(std::size_t count, Task task) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k; (k = next++) < count;)
            task(k);
    };
    std::vector<std::future<void>> others;
    const std::size_t threads =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count);
    for (std::size_t t = 1; t < threads; ++t)
        others.push_back(std::async(std::launch::async, work));
    work();
    for (std::future<void>& other : others)
        other.get();
}

// The mixes a dither makes of its inks are weighed only by dithering: every ink is moved by one
// or two levels of one component, each move dithered (on every core) and judged by `seen`, and
// each ink takes its best move, all at once, or only the best move of all where that looks
// closer. A few rounds.
std::vector<PlusColor> refinedByDither(std::span<const DisplayColor> pixels, int width,
                                       std::vector<PlusColor> palette, Dithering dithering,
                                       const BlurredPicture& seen, int rounds) {
    const auto looked = [&](std::span<const PlusColor> inks) {
        const std::vector<DisplayColor> shown = displayColorsOf(inks);
        return seen.differenceOf(shown, trialMapToPalette(pixels, width, shown, dithering));
    };
    double current = looked(palette);
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::pair<std::size_t, PlusColor>> moves;
        for (std::size_t slot = 0; slot < palette.size(); ++slot)
            for (int component = 0; component < 3; ++component)
                for (int by : {-2, -1, 1, 2}) {
                    PlusColor ink = palette[slot];
                    std::uint8_t& level = component == 0   ? ink.red
                                          : component == 1 ? ink.green
                                                           : ink.blue;
                    if (level + by < 0 || level + by >= PlusColor::Levels) continue;
                    level = static_cast<std::uint8_t>(level + by);
                    if (std::find(palette.begin(), palette.end(), ink) == palette.end())
                        moves.push_back({slot, ink});
                }
        // An ordered dither's moves redo only the pixels each may change.
        const std::optional<OrderedTrials> orderedTrials =
            dithering == Dithering::Bayer4
                ? std::optional<OrderedTrials>(std::in_place, pixels, width,
                                               displayColorsOf(palette))
                : std::nullopt;
        std::vector<double> errors(moves.size());
        inParallel(moves.size(), [&](std::size_t k) {
            const auto& [slot, ink] = moves[k];
            std::vector<PlusColor> moved = palette;
            moved[slot] = ink;
            errors[k] = orderedTrials
                            ? seen.differenceOf(displayColorsOf(moved),
                                                orderedTrials->moved(slot, displayColorOf(ink)))
                            : looked(moved);
        });
        std::vector<PlusColor> eachBest = palette, bestOne = palette;
        std::vector<double> slotBest(palette.size(), current);
        double bestOneError = current;
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const auto& [slot, ink] = moves[k];
            if (errors[k] < slotBest[slot]) {
                slotBest[slot] = errors[k];
                eachBest[slot] = ink;
            }
            if (errors[k] < bestOneError) {
                bestOneError = errors[k];
                bestOne = palette;
                bestOne[slot] = ink;
            }
        }
        if (bestOneError >= current) break;
        // Two inks may have moved onto one colour: then the best move alone.
        std::vector<PlusColor> distinct = eachBest;
        std::sort(distinct.begin(), distinct.end(),
                  [](PlusColor a, PlusColor b) { return a.word() < b.word(); });
        const bool clash = std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end();
        if (const double together = clash ? current : looked(eachBest); together < bestOneError) {
            palette = std::move(eachBest);
            current = together;
        } else {
            palette = std::move(bestOne);
            current = bestOneError;
        }
    }
    return palette;
}

// The same, judged on bands of 8 rows of the picture (the bands put together), as the dithering's
// refinement spaces them: the grain of each move at its own scale, from all over the picture,
// for a part of the work.
std::vector<PlusColor> refinedOnBands(std::span<const DisplayColor> pixels, int width,
                                      std::vector<PlusColor> palette, Dithering dithering) {
    constexpr int Band_Rows = 8;
    const Refinement refinement = refinementOf(dithering);
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<DisplayColor> bands;
    for (int y = 0; y < height; ++y)
        if (y / Band_Rows % refinement.bandStride == 0)
            bands.insert(bands.end(), pixels.begin() + std::ptrdiff_t(y) * width,
                         pixels.begin() + std::ptrdiff_t(y + 1) * width);
    return refinedByDither(bands, width, std::move(palette), dithering,
                           BlurredPicture(bands, width, 2), refinement.rounds);
}

// How far the inks of the dithering candidates are spread from the mean.
constexpr float Spreads[] = {1, 1.2f, 1.4f, 1.6f};

} // namespace

std::vector<PlusColor> choosePlusPalette(std::span<const DisplayColor> pixels, int colours,
                                         std::span<const PlusColor> fixed) {
    const std::size_t free = std::max<std::size_t>(colours, fixed.size()) - fixed.size();
    if (auto exact = exactPlusColors(pixels, fixed, free)) {
        exact->insert(exact->begin(), fixed.begin(), fixed.end());
        return *exact;
    }
    return nearestPlusPalette(binnedColors(pixels), fixed, free);
}

std::vector<PlusColor> choosePlusPaletteForDithering(std::span<const DisplayColor> pixels,
                                                     int width, Dithering dithering, int colours) {
    if (auto exact = exactPlusColors(pixels, {}, colours)) return *exact;
    const ColorBins bins = binnedColors(pixels);
    LinearRgb mean;
    float total = 0;
    for (std::size_t i = 0; i < bins.weight.size(); ++i) {
        const float w = bins.weight[i];
        mean = {mean.red + w * bins.light[i].red, mean.green + w * bins.light[i].green,
                mean.blue + w * bins.light[i].blue};
        total += w;
    }
    mean = {mean.red / total, mean.green / total, mean.blue / total};
    // The candidates are judged on the whole picture as the eye blurs it: a half picture's
    // dither tells too little of the grain of inks this near.
    std::future<BlurredPicture> blurred =
        std::async(std::launch::async, [&] { return BlurredPicture(pixels, width, 2); });
    const auto count = static_cast<std::size_t>(colours);
    std::future<std::vector<PlusColor>> nearest =
        std::async(std::launch::async, [&] { return nearestPlusPalette(bins, {}, count); });
    const std::vector<LinearRgb> ofLab = clusterLights(bins, {}, count, ClusterSpace::Lab),
                                 ofLight = clusterLights(bins, {}, count, ClusterSpace::Light);
    std::vector<std::vector<PlusColor>> candidates{nearest.get()};
    // Each palette is dithered once, however many ways lead to it.
    const auto addCandidate = [&candidates](std::vector<PlusColor> candidate) {
        if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
            candidates.push_back(std::move(candidate));
    };
    for (std::size_t pinned : {count, count / 2})
        addCandidate(snappedPalette({}, clusterLights(bins, {}, count, ClusterSpace::Lab, pinned)));
    for (const std::vector<LinearRgb>* lights : {&ofLab, &ofLight})
        for (float factor : Spreads)
            addCandidate(snappedPalette({}, spread(*lights, mean, factor)));
    std::vector<std::vector<DisplayColor>> shown;
    for (const std::vector<PlusColor>& candidate : candidates)
        shown.push_back(displayColorsOf(candidate));

    const std::optional<BlurredPicture> seen = blurred.get();
    const std::vector<PlusColor>& chosen =
        candidates[closestLooking(pixels, width, {}, shown, dithering, seen, nullptr)];
    // A dither of Mode 0's many inks has them moved where its mixes want them; the trials of few
    // inks over a wider picture would take too long.
    return colours > Few_Inks_Moved ? refinedOnBands(pixels, width, chosen, dithering) : chosen;
}

} // namespace cpc
