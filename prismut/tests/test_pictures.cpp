#include "test_pictures.h"

#include "prismut/model/color_space.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace prism::testing {

namespace {

std::uint8_t byte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

template <typename F> Picture drawn(F colorAt) {
    Picture picture(Screen_Pixels);
    for (int y = 0; y < Screen_Height; ++y)
        for (int x = 0; x < Screen_Width; ++x)
            picture[y * Screen_Width + x] =
                colorAt(double(x) / Screen_Width, double(y) / Screen_Height);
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

const std::vector<NamedPicture>& photoLikePictures() {
    static const std::vector<NamedPicture> pictures = [] {
        const FractalNoise noise(7), grain(11);
        std::vector<NamedPicture> all;
        all.push_back({"smooth gradients", drawn([](double u, double v) {
                           return DisplayColor{byte(127 + 120 * std::sin(6 * u + 2 * v)),
                                               byte(127 + 120 * std::cos(5 * v - u)),
                                               byte(127 + 120 * std::sin(3 * (u + v)))};
                       })});
        all.push_back(
            {"noisy fractal", drawn([&](double u, double v) {
                 const double n = noise(u, v);
                 return DisplayColor{byte(255 * n), byte(255 * n * n), byte(255 * (1 - n) * 0.8)};
             })});
        all.push_back({"skin tones", drawn([&](double u, double v) {
                           // A lit face on a warm background: shading, blush and skin grain.
                           const double dx = (u - 0.5) / 0.35, dy = (v - 0.45) / 0.42;
                           const double face = std::clamp(1.2 - (dx * dx + dy * dy), 0.0, 1.0);
                           const double light = 0.45 + 0.55 * face * (1.1 - 0.4 * u) +
                                                0.06 * (grain(u * 3, v * 3) - 0.5);
                           return DisplayColor{byte(236 * light), byte(178 * light),
                                               byte(142 * light * (0.9 + 0.1 * face))};
                       })});
        all.push_back({"dark low-key", drawn([&](double u, double v) {
                           // A room in shadow, lit by one lamp: dark tones with their detail.
                           const double dx = u - 0.65, dy = v - 0.35;
                           const double lamp = std::exp(-(dx * dx + dy * dy) * 18);
                           const double n = noise(u * 2, v * 2);
                           return DisplayColor{byte(48 + 150 * lamp + 40 * n),
                                               byte(36 + 110 * lamp + 30 * n),
                                               byte(58 + 50 * lamp + 50 * n)};
                       })});
        all.push_back({"saturated colours", drawn([&](double u, double v) {
                           const double hue = u + 0.3 * noise(u, v) + 0.2 * v;
                           return fromHue(hue, 0.7 + 0.3 * std::sin(7 * v));
                       })});
        return all;
    }();
    return pictures;
}

namespace {

std::vector<LinearRgb> blurred(const Picture& picture) {
    std::vector<LinearRgb> out(picture.size());
    for (int y = 0; y < Screen_Height; ++y) {
        for (int x = 0; x < Screen_Width; ++x) {
            LinearRgb sum;
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sx >= Screen_Width || sy < 0 || sy >= Screen_Height) continue;
                    const LinearRgb c = linearOf(picture[sy * Screen_Width + sx]);
                    sum.red += c.red;
                    sum.green += c.green;
                    sum.blue += c.blue;
                    ++count;
                }
            }
            out[y * Screen_Width + x] = {sum.red / count, sum.green / count, sum.blue / count};
        }
    }
    return out;
}

} // namespace

double perceivedError(const Picture& source, const Picture& result) {
    const auto a = blurred(source), b = blurred(result);
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += std::sqrt(squaredDistance(labOf(a[i]), labOf(b[i])));
    return total / a.size();
}

Picture shownPicture(const ConversionResult& result) {
    Picture shown(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i)
        shown[i] = cpc::displayColorOf(result.penInks[(*result.picture)[i].number()]);
    return shown;
}

Picture thresholdReduction(const Picture& source) {
    Picture reduced(source.size());
    std::transform(source.begin(), source.end(), reduced.begin(),
                   [](DisplayColor c) { return cpc::displayColorOf(reducedColor(c)); });
    return reduced;
}

} // namespace prism::testing
