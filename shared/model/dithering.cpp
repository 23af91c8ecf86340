#include "dithering.h"

#include "shared/model/color_space.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>

namespace cpc {

namespace {

// A power of a float from its own exponent and mantissa, for the error diffusions that take
// several a pixel: 2^(power e) from one table, m^power (m in 1..2) from another, sampled finely
// enough that straight lines between the samples stay within a millionth of it.
class Power {
public:
    explicit Power(double power) {
        for (int e = 1; e < 255; ++e)
            ofExponent_[e] = static_cast<float>(
                std::min(std::exp2(power * (e - 127)), double(std::numeric_limits<float>::max())));
        for (int i = 0; i <= Steps; ++i)
            ofMantissa_[i] = static_cast<float>(std::pow(1 + double(i) / Steps, power));
    }

    // Of a magnitude; those too small for the exponent's table (subnormal) count as 0.
    float operator()(float magnitude) const {
        const auto bits = std::bit_cast<std::uint32_t>(magnitude);
        const std::uint32_t mantissa = bits & 0x7fffff, i = mantissa >> Fraction_Bits;
        const float fraction =
            static_cast<float>(mantissa & ((1u << Fraction_Bits) - 1)) / (1u << Fraction_Bits);
        return ofExponent_[bits >> 23 & 0xff] *
               (ofMantissa_[i] + fraction * (ofMantissa_[i + 1] - ofMantissa_[i]));
    }

private:
    static constexpr int Steps = 1024, Fraction_Bits = 23 - 10;
    std::array<float, 256> ofExponent_{};
    std::array<float, Steps + 1> ofMantissa_{};
};

// A monitor's value for a component of light and back: a CRT's response is a power of its input
// (2.4, as BT.1886 has it), all the way down to black. Odd, for running values below 0.
float displayValue(float light) {
    return std::copysign(std::pow(std::abs(light), 1 / 2.4f), light);
}

float lightOfValue(float value) {
    return std::copysign(std::pow(std::abs(value), 2.4f), value);
}

// The same from tables, for Atkinson's dither, which takes six of them a pixel for the part of
// each error it lets go.
const Power Value_Of_Light(1 / 2.4), Light_Of_Value(2.4);

float sampledDisplayValue(float light) {
    return std::copysign(Value_Of_Light(std::abs(light)), light);
}

float sampledLightOfValue(float value) {
    return std::copysign(Light_Of_Value(std::abs(value)), value);
}

// A component of an ink as a display value, and the light that value gives back.
struct InkValue {
    float value, light, sampledLight;

    explicit InkValue(float inkLight)
        : value(displayValue(inkLight)), light(lightOfValue(value)),
          sampledLight(sampledLightOfValue(value)) {}
};

struct PaletteColors {
    std::vector<Lab> lab;
    std::vector<LinearRgb> linear;
    std::vector<std::array<InkValue, 3>> values;

    explicit PaletteColors(std::span<const DisplayColor> palette) {
        for (DisplayColor color : palette) {
            const LinearRgb light = linearOf(color);
            lab.push_back(labOf(light));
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

    // The ink nearest to a light that may run beyond the screen's range, given as display values
    // or as light itself.
    int nearestInValues(LinearRgb values) const {
        return nearestBy(values, [](const InkValue& ink) { return ink.value; });
    }
    int nearestInLight(LinearRgb light) const {
        return nearestBy(light, [](const InkValue& ink) { return ink.light; });
    }

private:
    template <typename Ink> int nearestBy(LinearRgb target, Ink ink) const {
        int best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < values.size(); ++k) {
            const float dr = target.red - ink(values[k][0]), dg = target.green - ink(values[k][1]),
                        db = target.blue - ink(values[k][2]);
            if (const float d = dr * dr + dg * dg + db * db; d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(k);
            }
        }
        return best;
    }
};

std::vector<LinearRgb> lightOf(std::span<const DisplayColor> pixels) {
    std::vector<LinearRgb> light(pixels.size());
    std::transform(pixels.begin(), pixels.end(), light.begin(),
                   [](DisplayColor p) { return linearOf(p); });
    return light;
}

// With two inks, what each pixel can look like at best: the mix of the two (in light) nearest
// to it in CIELAB, of 64 steps. An error diffused towards a colour off the line between the inks
// piles up in vain and spills as streaks and flat runs; towards its nearest mix it adds up to
// that mix. With more inks each pixel's light is its own.
class TwoInkMixes {
public:
    explicit TwoInkMixes(const PaletteColors& colors) {
        const LinearRgb a = colors.linear[0], b = colors.linear[1];
        for (int t = 0; t <= Steps; ++t) {
            const float u = static_cast<float>(t) / Steps;
            mixes_[t] = t == Steps ? b
                                   : LinearRgb{a.red + u * (b.red - a.red),
                                               a.green + u * (b.green - a.green),
                                               a.blue + u * (b.blue - a.blue)};
            looks_[t] = labOf(mixes_[t]);
        }
        steps_.fill(Unknown);
    }

    // The inks themselves are their own mixes; any other colour takes the mix found for the
    // middle of its bin of 5 bits a component, each bin's found once.
    LinearRgb of(DisplayColor color) {
        const LinearRgb light = linearOf(color);
        if (same(light, mixes_[0]) || same(light, mixes_[Steps])) return light;
        const int bin = color.red >> 3 << 10 | color.green >> 3 << 5 | color.blue >> 3;
        if (steps_[bin] == Unknown) steps_[bin] = nearestStep(binLooks()[bin]);
        return mixes_[steps_[bin]];
    }

private:
    static constexpr int Steps = 64, Coarse = 8;
    static constexpr std::size_t Bins = 1 << 15;
    static constexpr std::uint8_t Unknown = 0xff;

    // How the middle of each bin looks, for every pair of inks (made on first use, once the
    // colour tables it needs are).
    static const std::array<Lab, Bins>& binLooks() {
        static const std::array<Lab, Bins> looks = [] {
            std::array<Lab, Bins> all;
            const auto middle = [](std::size_t bits) {
                return static_cast<std::uint8_t>(bits << 3 | 4);
            };
            for (std::size_t bin = 0; bin < Bins; ++bin)
                all[bin] =
                    labOf(DisplayColor{middle(bin >> 10), middle(bin >> 5 & 31), middle(bin & 31)});
            return all;
        }();
        return looks;
    }

    static bool same(LinearRgb x, LinearRgb y) {
        return x.red == y.red && x.green == y.green && x.blue == y.blue;
    }

    // The nearest of every eighth step, then of the steps around it.
    std::uint8_t nearestStep(const Lab& wanted) const {
        const auto nearestOf = [&](int from, int to, int by) {
            int best = from;
            for (int t = from + by; t <= to; t += by)
                if (squaredDistance(wanted, looks_[t]) < squaredDistance(wanted, looks_[best]))
                    best = t;
            return best;
        };
        const int coarse = nearestOf(0, Steps, Coarse);
        return static_cast<std::uint8_t>(
            nearestOf(std::max(0, coarse - Coarse + 1), std::min(Steps, coarse + Coarse - 1), 1));
    }

    std::array<LinearRgb, Steps + 1> mixes_;
    std::array<Lab, Steps + 1> looks_;
    std::array<std::uint8_t, Bins> steps_;
};

std::vector<LinearRgb> reachableLight(std::span<const DisplayColor> pixels,
                                      const PaletteColors& colors) {
    if (colors.linear.size() != 2) return lightOf(pixels);
    // In parts at once, each finding the mixes of its own pixels' bins: a bin's mix is the same
    // whichever part finds it.
    constexpr std::size_t Parts = 4;
    std::vector<LinearRgb> light(pixels.size());
    const auto findPart = [&](std::size_t part) {
        const std::size_t from = pixels.size() * part / Parts,
                          to = pixels.size() * (part + 1) / Parts;
        const auto mixes = std::make_unique<TwoInkMixes>(colors);
        std::transform(pixels.begin() + from, pixels.begin() + to, light.begin() + from,
                       [&](DisplayColor p) { return mixes->of(p); });
    };
    std::vector<std::future<void>> others;
    for (std::size_t part = 1; part < Parts; ++part)
        others.push_back(std::async(std::launch::async, findPart, part));
    findPart(0);
    for (std::future<void>& other : others)
        other.get();
    return light;
}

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

// The light let go of a component's error: the way from the ink's light to the pixel's, whose
// display value is `value`, `letGo` of it counted in display values (next to nothing, a table's
// rounding, when the pixel has the ink's light).
float lightLetGo(float value, InkValue ink, float letGo) {
    return sampledLightOfValue(ink.value + letGo * (value - ink.value)) - ink.sampledLight;
}

// The dither of a picture whose pixels have the light `light`.
std::vector<std::uint8_t> diffuse(std::vector<LinearRgb> light, int width,
                                  const PaletteColors& colors, const Diffusion& diffusion,
                                  Choice choice, float strength,
                                  const std::function<void(int rowsDone)>& rowDone) {
    const int height = static_cast<int>(light.size()) / width;
    std::vector<std::uint8_t> indices(light.size());
    const bool inValues = choice == Choice::Values || diffusion.letGo > 0;
    const auto valueOf = diffusion.letGo > 0 ? sampledDisplayValue : displayValue;
    for (int y = 0; y < height; ++y) {
        const bool backwards = diffusion.serpentine && y % 2 == 1;
        for (int step = 0; step < width; ++step) {
            const int x = backwards ? width - 1 - step : step;
            const int i = y * width + x;
            // The colour is chosen for what the screen can show, but the error passed on is
            // the whole of it, so that what was taken too bright is given back (bounded, so
            // that a colour beyond the palette's reach does not pile up error for ever).
            const LinearRgb value = bounded(light[i]);
            // Its display values, where the choice or the part let go needs them.
            const LinearRgb values =
                inValues ? LinearRgb{valueOf(value.red), valueOf(value.green), valueOf(value.blue)}
                         : LinearRgb{};
            const int k = choice == Choice::Values  ? colors.nearestInValues(values)
                          : choice == Choice::Light ? colors.nearestInLight(value)
                                                    : colors.nearest(labOf(clamped(light[i])));
            indices[i] = static_cast<std::uint8_t>(k);
            LinearRgb error = value - colors.linear[k];
            if (diffusion.letGo > 0) {
                const auto& [red, green, blue] = colors.values[k];
                error.red -= lightLetGo(values.red, red, diffusion.letGo);
                error.green -= lightLetGo(values.green, green, diffusion.letGo);
                error.blue -= lightLetGo(values.blue, blue, diffusion.letGo);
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

// The pixels of a picture seen from a viewing distance: every `step`th pixel of every `step`th
// row, each with the 3 x 3 pixels around it (fewer at the edges), handed to `seen` in turn.
struct Neighbourhood {
    int top, bottom, left, right;

    int count() const { return (right - left + 1) * (bottom - top + 1); }

    // Each pixel's index in a `width`-wide picture, row by row.
    template <typename Visit> void each(int width, Visit visit) const {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                visit(y * width + x);
    }
};

template <typename Seen> void eachNeighbourhood(int width, int height, int step, Seen seen) {
    for (int y = 0; y < height; y += step) {
        const int top = std::max(0, y - 1), bottom = std::min(height - 1, y + 1);
        for (int x = 0; x < width; x += step)
            seen(Neighbourhood{top, bottom, std::max(0, x - 1), std::min(width - 1, x + 1)});
    }
}

// The mean of the `count` lights that `each` adds, in its order, as CIELAB.
template <typename Each> Lab meanLook(int count, Each each) {
    LinearRgb sum;
    each([&](LinearRgb c) { sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue}; });
    const auto pixels = static_cast<float>(count);
    return labOf(LinearRgb{sum.red / pixels, sum.green / pixels, sum.blue / pixels});
}

// A picture as the eye sees it from a viewing distance: each pixel's light blurred over its
// neighbourhood, as CIELAB, each handed to `seen` in turn.
template <typename LightAt, typename Seen>
void eachBlurred(int width, int height, int step, LightAt lightAt, Seen seen) {
    eachNeighbourhood(width, height, step, [&](const Neighbourhood& n) {
        seen(
            meanLook(n.count(), [&](auto add) { n.each(width, [&](int i) { add(lightAt(i)); }); }));
    });
}

std::vector<Lab> blurred(std::span<const DisplayColor> pixels, int width, int step) {
    std::vector<Lab> result;
    eachBlurred(
        width, static_cast<int>(pixels.size()) / width, step,
        [&](int i) { return linearOf(pixels[i]); }, [&](Lab lab) { result.push_back(lab); });
    return result;
}

// With two inks, a neighbourhood of a dither is one of few patterns of them (a bit a pixel, in
// the order they are summed): each pattern's look is made once, summed as eachBlurred sums, so
// that it is the same to the last bit, and the dither's pixels only look theirs up.
class TwoInkLooks {
public:
    explicit TwoInkLooks(const PaletteColors& colors) {
        for (int count = 1; count <= Most_Pixels; ++count) {
            looks_[count].resize(std::size_t(1) << count);
            for (std::size_t pattern = 0; pattern < looks_[count].size(); ++pattern)
                looks_[count][pattern] = meanLook(count, [&](auto add) {
                    for (int k = 0; k < count; ++k)
                        add(colors.linear[pattern >> k & 1]);
                });
        }
    }

    const Lab& of(int count, unsigned pattern) const { return looks_[count][pattern]; }

private:
    static constexpr int Most_Pixels = 9;
    std::array<std::vector<Lab>, Most_Pixels + 1> looks_;
};

// How far a dithered picture looks from its source blurred so: the sum of CIELAB distances.
double lookedDifference(std::span<const Lab> source, int width, int step,
                        const PaletteColors& colors, std::span<const std::uint8_t> indices) {
    double total = 0;
    std::size_t i = 0;
    const int height = static_cast<int>(indices.size()) / width;
    if (colors.linear.size() == 2) {
        const TwoInkLooks looks(colors);
        eachNeighbourhood(width, height, step, [&](const Neighbourhood& n) {
            unsigned pattern = 0;
            int bit = 0;
            n.each(width, [&](int k) { pattern |= unsigned{indices[k]} << bit++; });
            total += std::sqrt(squaredDistance(source[i++], looks.of(bit, pattern)));
        });
        return total;
    }
    eachBlurred(
        width, height, step, [&](int k) { return colors.linear[indices[k]]; },
        [&](Lab lab) { total += std::sqrt(squaredDistance(source[i++], lab)); });
    return total;
}

// An error diffusion each way of choosing, and the one that looks closest to the picture: the
// perceptual choice keeps shadows and skin quiet, the others reach colours that only mixes of
// far inks make; which matters more depends on the picture and its inks. The three run at once,
// one on the caller's thread, telling `rowDone` of its rows. A trial dither of the same palette
// already made gives its light, and at full strength it is the perceptual choice's dither.
std::vector<std::uint8_t> diffuseBest(std::span<const DisplayColor> pixels, int width,
                                      const PaletteColors& colors, const Diffusion& diffusion,
                                      float strength,
                                      const std::function<void(int rowsDone)>& rowDone,
                                      const TrialDither* made) {
    // With no error passed on, each pixel takes its nearest ink, as without dithering.
    if (strength == 0)
        return diffuse(lightOf(pixels), width, colors, diffusion, Choice::Perceptual, 0, rowDone);
    std::shared_future<std::vector<Lab>> source =
        std::async(std::launch::async, [&] { return blurred(pixels, width, 1); });
    struct Trial {
        std::vector<std::uint8_t> indices;
        double difference;
    };
    const std::vector<LinearRgb> found =
        made ? std::vector<LinearRgb>{} : reachableLight(pixels, colors);
    const std::vector<LinearRgb>& light = made ? made->light : found;
    const auto measured = [&](std::vector<std::uint8_t> indices) {
        const double difference = lookedDifference(source.get(), width, 1, colors, indices);
        return Trial{std::move(indices), difference};
    };
    const auto trial = [&](Choice choice, const std::function<void(int)>& progress) {
        return measured(diffuse(light, width, colors, diffusion, choice, strength, progress));
    };
    const bool perceptualMade = made && strength == 1;
    std::future<Trial> perceptual, values;
    if (perceptualMade)
        perceptual = std::async(std::launch::async, measured, made->indices);
    else
        values = std::async(std::launch::async, trial, Choice::Values, std::function<void(int)>{});
    std::future<Trial> inLight =
        std::async(std::launch::async, trial, Choice::Light, std::function<void(int)>{});
    Trial onCaller = trial(perceptualMade ? Choice::Values : Choice::Perceptual, rowDone);
    Trial trials[] = {perceptualMade ? perceptual.get() : std::move(onCaller),
                      perceptualMade ? std::move(onCaller) : values.get(), inLight.get()};
    // The first of those that look closest.
    Trial* best = &trials[0];
    for (Trial& other : trials)
        if (other.difference < best->difference) best = &other;
    return std::move(best->indices);
}

// How much the spread of a two-colour mix counts against it.
constexpr float Grain_Weight = 0.02f;

// The threshold of each place of a 4 x 4 tile, 0..15 spread as evenly as can be.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Ink `k` tried as the partner of the mix's nearest colour, whose mix with it comes closest to
// `wanted`, counting the mix's own spread (a mix of far colours looks grainy) as part of its
// error; of equal mixes the first ink's.
void tryPartner(OrderedMix& mix, int k, LinearRgb wanted, const PaletteColors& colors,
                float strength) {
    const LinearRgb a = colors.linear[mix.first];
    const LinearRgb along = colors.linear[k] - a;
    const float length = dot(along, along);
    if (k == mix.first || length == 0) return;
    const float t = std::clamp(dot(wanted - a, along) / length, 0.0f, 1.0f);
    const LinearRgb mixed{a.red + t * along.red, a.green + t * along.green,
                          a.blue + t * along.blue};
    const float residue = dot(wanted - mixed, wanted - mixed) + Grain_Weight * t * (1 - t) * length;
    if (residue < mix.residue || (residue == mix.residue && k < mix.partner)) {
        mix.residue = residue;
        mix.partner = k;
        mix.share = t * strength;
    }
}

// Every ink tried as the partner of the mix's nearest colour.
void choosePartner(OrderedMix& mix, LinearRgb wanted, const PaletteColors& colors, float strength) {
    mix.partner = mix.first;
    mix.share = 0;
    mix.residue = std::numeric_limits<float>::max();
    for (int k = 0; k < static_cast<int>(colors.linear.size()); ++k)
        tryPartner(mix, k, wanted, colors, strength);
}

// The nearest colour to a pixel's light and its partner in the mix.
OrderedMix orderedMix(LinearRgb wanted, const Lab& lab, const PaletteColors& colors,
                      float strength) {
    OrderedMix mix;
    mix.first = colors.nearest(lab);
    mix.nearness = squaredDistance(lab, colors.lab[mix.first]);
    choosePartner(mix, wanted, colors, strength);
    return mix;
}

// The share of the partner in the mix decides, against the pattern, which one a pixel is.
std::uint8_t patterned(const OrderedMix& mix, int x, int y) {
    const float threshold = (Bayer[y % 4][x % 4] + 0.5f) / 16;
    return static_cast<std::uint8_t>(threshold < mix.share ? mix.partner : mix.first);
}

std::vector<std::uint8_t> ordered(std::span<const DisplayColor> pixels, int width,
                                  const PaletteColors& colors, float strength,
                                  const std::function<void(int rowsDone)>& rowDone) {
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<std::uint8_t> indices(pixels.size());
    const std::vector<LinearRgb> light =
        strength > 0 ? reachableLight(pixels, colors) : lightOf(pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            indices[i] = patterned(orderedMix(light[i], labOf(light[i]), colors, strength), x, y);
        }
        if (rowDone) rowDone(y + 1);
    }
    return indices;
}

} // namespace

std::vector<std::uint8_t> mapToPalette(std::span<const DisplayColor> pixels, int width,
                                       std::span<const DisplayColor> palette, Dithering dithering,
                                       float strength,
                                       const std::function<void(int rowsDone)>& rowDone,
                                       const TrialDither* made) {
    const PaletteColors colors(palette);
    switch (dithering) {
    case Dithering::FloydSteinberg:
        return diffuseBest(pixels, width, colors, Floyd_Steinberg, strength, rowDone, made);
    case Dithering::Atkinson:
        return diffuseBest(pixels, width, colors, Atkinson, strength, rowDone, made);
    case Dithering::Bayer4:
        return ordered(pixels, width, colors, strength, rowDone);
    case Dithering::None:
        break;
    }
    return diffuse(lightOf(pixels), width, colors, No_Diffusion, Choice::Perceptual, 0, rowDone);
}

namespace {

// The error diffusion of a method; nothing for the others.
const Diffusion* diffusionOf(Dithering dithering) {
    switch (dithering) {
    case Dithering::FloydSteinberg:
        return &Floyd_Steinberg;
    case Dithering::Atkinson:
        return &Atkinson;
    case Dithering::Bayer4:
    case Dithering::None:
        break;
    }
    return nullptr;
}

} // namespace

std::vector<std::uint8_t> trialMapToPalette(std::span<const DisplayColor> pixels, int width,
                                            std::span<const DisplayColor> palette,
                                            Dithering dithering) {
    const Diffusion* diffusion = diffusionOf(dithering);
    if (!diffusion) return mapToPalette(pixels, width, palette, dithering);
    const PaletteColors colors(palette);
    return diffuse(reachableLight(pixels, colors), width, colors, *diffusion, Choice::Perceptual, 1,
                   {});
}

TrialDither trialDither(std::span<const DisplayColor> pixels, int width,
                        std::span<const DisplayColor> palette, Dithering dithering) {
    const Diffusion* diffusion = diffusionOf(dithering);
    if (!diffusion) return {mapToPalette(pixels, width, palette, dithering), {}};
    const PaletteColors colors(palette);
    // The light is kept, so the dither works on a copy of it.
    TrialDither trial{{}, reachableLight(pixels, colors)};
    trial.indices = diffuse(trial.light, width, colors, *diffusion, Choice::Perceptual, 1, {});
    return trial;
}

OrderedTrials::OrderedTrials(std::span<const DisplayColor> pixels, int width,
                             std::span<const DisplayColor> palette)
    : light_(lightOf(pixels)), lab_(light_.size()), mixes_(light_.size()),
      palette_(palette.begin(), palette.end()), width_(width) {
    const PaletteColors colors(palette);
    for (std::size_t i = 0; i < light_.size(); ++i) {
        lab_[i] = labOf(light_[i]);
        mixes_[i] = orderedMix(light_[i], lab_[i], colors, 1);
    }
}

std::vector<std::uint8_t> OrderedTrials::moved(std::size_t slot, DisplayColor color) const {
    std::vector<DisplayColor> palette = palette_;
    palette[slot] = color;
    const PaletteColors colors(palette);
    const int ink = static_cast<int>(slot);
    std::vector<std::uint8_t> indices(light_.size());
    for (std::size_t i = 0; i < light_.size(); ++i) {
        OrderedMix mix = mixes_[i];
        const float nearness = squaredDistance(lab_[i], colors.lab[slot]);
        if (mix.first == ink || nearness < mix.nearness ||
            (nearness == mix.nearness && ink < mix.first))
            mix = orderedMix(light_[i], lab_[i], colors, 1);
        else if (mix.partner == ink)
            choosePartner(mix, light_[i], colors, 1);
        else
            tryPartner(mix, ink, light_[i], colors, 1);
        const int x = static_cast<int>(i) % width_, y = static_cast<int>(i) / width_;
        indices[i] = patterned(mix, x, y);
    }
    return indices;
}

BlurredPicture::BlurredPicture(std::span<const DisplayColor> pixels, int width, int step)
    : source_(blurred(pixels, width, step)), width_(width), step_(step) {}

double BlurredPicture::differenceOf(std::span<const DisplayColor> palette,
                                    std::span<const std::uint8_t> indices) const {
    return lookedDifference(source_, width_, step_, PaletteColors(palette), indices);
}

namespace {

template <typename Color> std::vector<DisplayColor> shownColors(std::span<const Color> palette) {
    std::vector<DisplayColor> colors(palette.size());
    std::transform(palette.begin(), palette.end(), colors.begin(),
                   [](Color color) { return displayColorOf(color); });
    return colors;
}

} // namespace

std::vector<DisplayColor> displayColorsOf(std::span<const FirmwareColor> palette) {
    return shownColors(palette);
}

std::vector<DisplayColor> displayColorsOf(std::span<const PlusColor> palette) {
    return shownColors(palette);
}

std::vector<std::uint8_t> mapToPalette(std::span<const DisplayColor> pixels, int width,
                                       std::span<const FirmwareColor> palette, Dithering dithering,
                                       float strength,
                                       const std::function<void(int rowsDone)>& rowDone,
                                       const TrialDither* made) {
    return mapToPalette(pixels, width, displayColorsOf(palette), dithering, strength, rowDone,
                        made);
}

double BlurredPicture::differenceOf(std::span<const FirmwareColor> palette,
                                    std::span<const std::uint8_t> indices) const {
    return differenceOf(displayColorsOf(palette), indices);
}

} // namespace cpc
