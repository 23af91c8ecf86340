// A change of method, palette or mode in the window on the full screen: a photograph, opened once,
// fitted to 192, 384 or 768 x 272 and converted again, each method in each mode, against the
// 80 ms such a change may take:
//   ./overscan_benchmark
#include "prismut/ui/picture_input.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A smooth, photo-like 3000 x 2000 picture, as an opened photograph is kept: decoded.
const QImage& openedPhoto() {
    static const QImage image = [] {
        QImage photo(3000, 2000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const double u = x / 3000.0, v = y / 2000.0;
                line[x] = qRgb(int(127 + 120 * std::sin(6 * u + 2 * v)),
                               int(127 + 120 * std::cos(5 * v - u)),
                               int(127 + 120 * std::sin(3 * (u + v) + 9 * u * v)));
            }
        }
        return photo;
    }();
    return image;
}

void reconvertOpenedPhotoFullScreen(benchmark::State& state, bool plus) {
    const auto method = static_cast<prism::ConversionMethod>(state.range(0));
    prism::ConversionChoices choices;
    choices.mode = prism::ScreenMode(int(state.range(1)));
    choices.layout = prism::ScreenLayout::Overscan;
    choices.plus = plus;
    const prism::ui::Fitting fitting{true, false, choices.mode, choices.layout};
    for (auto _ : state) {
        const auto pixels =
            prism::ui::picturePixels(prism::ui::fitPicture(openedPhoto(), fitting),
                                     prism::ui::Source_Background, choices.mode, choices.layout);
        benchmark::DoNotOptimize(prism::convertPicture(pixels, method, choices));
    }
    state.SetLabel(std::string(prism::methodName(method)) + ", mode " +
                   std::to_string(choices.mode.number()) + (plus ? ", Plus" : "") +
                   ", target 80 ms");
}
// For every CPC, and with the inks chosen among the Plus's 4,096 colours.
void ReconvertOpenedPhotoFullScreen(benchmark::State& state) {
    reconvertOpenedPhotoFullScreen(state, false);
}
void ReconvertOpenedPhotoFullScreenPlus(benchmark::State& state) {
    reconvertOpenedPhotoFullScreen(state, true);
}
BENCHMARK(ReconvertOpenedPhotoFullScreen)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(prism::ConversionMethod::Bayer),
                                               1),
                   {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReconvertOpenedPhotoFullScreenPlus)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(prism::ConversionMethod::Bayer),
                                               1),
                   {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
