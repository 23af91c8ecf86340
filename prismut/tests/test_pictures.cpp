#include "test_pictures.h"

#include "shared/model/color_space.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace prism::testing {

using cpc::labOf;
using cpc::linearOf;
using cpc::LinearRgb;
using cpc::squaredDistance;

namespace {

std::uint8_t byte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

template <typename F> Picture drawn(int width, F colorAt) {
    Picture picture(std::size_t(width) * Screen_Height);
    for (int y = 0; y < Screen_Height; ++y)
        for (int x = 0; x < width; ++x)
            picture[y * width + x] = colorAt(double(x) / width, double(y) / Screen_Height);
    return picture;
}

// Smooth value noise of several octaves, 0..1, from a seeded lattice.
class FractalNoise {
public:
    explicit FractalNoise(unsigned seed) {
        std::mt19937 random(seed);
        for (auto& v : lattice_)
            v = std::uniform_real_distribution<double>(0, 1)(random);
    }
    double operator()(double u, double v) const {
        double sum = 0, amplitude = 0.5, frequency = 4;
        for (int octave = 0; octave < 5; ++octave) {
            sum += amplitude * smooth(u * frequency, v * frequency);
            amplitude /= 2;
            frequency *= 2;
        }
        return sum / 0.96875;
    }

private:
    double at(int i, int j) const { return lattice_[(i & 63) * 64 + (j & 63)]; }
    double smooth(double u, double v) const {
        const int i = int(std::floor(u)), j = int(std::floor(v));
        const double fu = u - i, fv = v - j;
        const double su = fu * fu * (3 - 2 * fu), sv = fv * fv * (3 - 2 * fv);
        const double top = at(i, j) + su * (at(i + 1, j) - at(i, j));
        const double bottom = at(i, j + 1) + su * (at(i + 1, j + 1) - at(i, j + 1));
        return top + sv * (bottom - top);
    }
    double lattice_[64 * 64];
};

DisplayColor fromHue(double hue, double light) {
    const auto channel = [&](double offset) {
        return byte(255 * light * (0.5 + 0.5 * std::cos(2 * M_PI * (hue - offset))));
    };
    return {channel(0), channel(1.0 / 3), channel(2.0 / 3)};
}

} // namespace

const std::vector<NamedPicture>& photoLikePictures(int width) {
    static std::map<int, std::vector<NamedPicture>> byWidth;
    auto& pictures = byWidth[width];
    if (pictures.empty()) {
        const FractalNoise noise(7), grain(11);
        std::vector<NamedPicture> all;
        all.push_back({"smooth gradients", drawn(width, [](double u, double v) {
                           return DisplayColor{byte(127 + 120 * std::sin(6 * u + 2 * v)),
                                               byte(127 + 120 * std::cos(5 * v - u)),
                                               byte(127 + 120 * std::sin(3 * (u + v)))};
                       })});
        all.push_back(
            {"noisy fractal", drawn(width, [&](double u, double v) {
                 const double n = noise(u, v);
                 return DisplayColor{byte(255 * n), byte(255 * n * n), byte(255 * (1 - n) * 0.8)};
             })});
        all.push_back({"skin tones", drawn(width, [&](double u, double v) {
                           // A lit face on a warm background: shading, blush and skin grain.
                           const double dx = (u - 0.5) / 0.35, dy = (v - 0.45) / 0.42;
                           const double face = std::clamp(1.2 - (dx * dx + dy * dy), 0.0, 1.0);
                           const double light = 0.45 + 0.55 * face * (1.1 - 0.4 * u) +
                                                0.06 * (grain(u * 3, v * 3) - 0.5);
                           return DisplayColor{byte(236 * light), byte(178 * light),
                                               byte(142 * light * (0.9 + 0.1 * face))};
                       })});
        all.push_back({"dark low-key", drawn(width, [&](double u, double v) {
                           // A room in shadow, lit by one lamp: dark tones with their detail.
                           const double dx = u - 0.65, dy = v - 0.35;
                           const double lamp = std::exp(-(dx * dx + dy * dy) * 18);
                           const double n = noise(u * 2, v * 2);
                           return DisplayColor{byte(48 + 150 * lamp + 40 * n),
                                               byte(36 + 110 * lamp + 30 * n),
                                               byte(58 + 50 * lamp + 50 * n)};
                       })});
        all.push_back({"saturated colours", drawn(width, [&](double u, double v) {
                           const double hue = u + 0.3 * noise(u, v) + 0.2 * v;
                           return fromHue(hue, 0.7 + 0.3 * std::sin(7 * v));
                       })});
        pictures = std::move(all);
    }
    return pictures;
}

namespace {

std::vector<LinearRgb> blurred(const Picture& picture, int width) {
    const int height = static_cast<int>(picture.size()) / width;
    std::vector<LinearRgb> out(picture.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            LinearRgb sum;
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sx >= width || sy < 0 || sy >= height) continue;
                    const LinearRgb c = linearOf(picture[sy * width + sx]);
                    sum.red += c.red;
                    sum.green += c.green;
                    sum.blue += c.blue;
                    ++count;
                }
            }
            out[y * width + x] = {sum.red / count, sum.green / count, sum.blue / count};
        }
    }
    return out;
}

} // namespace

double perceivedError(const Picture& source, const Picture& result, int width) {
    const auto a = blurred(source, width), b = blurred(result, width);
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += std::sqrt(squaredDistance(labOf(a[i]), labOf(b[i])));
    return total / a.size();
}

double flatShare(const Picture& picture, int width) {
    constexpr int Window = 9;
    const int height = static_cast<int>(picture.size()) / width;
    // Where each pixel's run of its colour, rightwards along its row, ends.
    std::vector<int> runEnd(picture.size());
    for (int y = 0; y < height; ++y)
        for (int x = width - 1; x >= 0; --x) {
            const int i = y * width + x;
            runEnd[i] = x + 1 < width && picture[i + 1] == picture[i] ? runEnd[i + 1] : x + 1;
        }
    int flat = 0, windows = 0;
    for (int y = 0; y + Window <= height; ++y)
        for (int x = 0; x + Window <= width; ++x, ++windows) {
            bool one = true;
            for (int dy = 0; dy < Window && one; ++dy) {
                const int i = (y + dy) * width + x;
                one = runEnd[i] >= x + Window && picture[i] == picture[y * width + x];
            }
            flat += one;
        }
    return windows ? double(flat) / windows : 0;
}

Picture shownPicture(const ConversionResult& result) {
    Picture shown(result.picture->size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = cpc::penColor(result, (*result.picture)[i]);
    return shown;
}

Picture thresholdReduction(const Picture& source) {
    Picture reduced(source.size());
    std::transform(source.begin(), source.end(), reduced.begin(),
                   [](DisplayColor c) { return cpc::displayColorOf(reducedColor(c)); });
    return reduced;
}

} // namespace prism::testing
