// Speed of the costly paths, each against what it is measured by, as ratios from one run, and
// the perceived error of each conversion method on photo-like pictures:
//   ./prismut_benchmark
#include "literal_conversion.h"
#include "platform/tests/benchmark_times.h"
#include "prismut/model/screen_file.h"
#include "prismut/ui/picture_input.h"
#include "test_pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <iostream>
#include <map>
#include <random>

namespace {

using prism::DisplayColor;

// A smooth, photo-like 6000 x 4000 JPEG, made once.
const QString& largeJpeg() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("photo.jpg");
        QImage image(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const double u = x / 6000.0, v = y / 4000.0;
                line[x] = qRgb(int(127 + 120 * std::sin(6 * u + 2 * v)),
                               int(127 + 120 * std::cos(5 * v - u)),
                               int(127 + 120 * std::sin(3 * (u + v))));
            }
        }
        image.save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

void OpenJpegWholeThenScale(benchmark::State& state) {
    for (auto _ : state) {
        QImage whole(largeJpeg());
        benchmark::DoNotOptimize(prism::ui::fitPicture(whole));
    }
}
BENCHMARK(OpenJpegWholeThenScale)->Unit(benchmark::kMillisecond);

void OpenJpegAtReducedSize(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(prism::ui::readPicture(largeJpeg()).picture);
}
BENCHMARK(OpenJpegAtReducedSize)->Unit(benchmark::kMillisecond);

// Varied 16-colour pictures: bands, blocks and seeded noise over the same colours.
const std::vector<std::vector<DisplayColor>>& pictures() {
    static const auto all = [] {
        std::vector<std::vector<DisplayColor>> result(
            3, std::vector<DisplayColor>(prism::Screen_Pixels));
        std::mt19937 random(9);
        for (int i = 0; i < prism::Screen_Pixels; ++i) {
            const int x = i % prism::Screen_Width, y = i / prism::Screen_Width;
            result[0][i] = cpc::Hardware_Colors[(x / 10) % 16];
            result[1][i] = cpc::Hardware_Colors[(x / 8 + y / 8) % 16 + 5];
            result[2][i] = cpc::Hardware_Colors[random() % 16 + 11];
        }
        return result;
    }();
    return all;
}

void ConvertAndEncodeLiteral(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& picture : pictures())
            benchmark::DoNotOptimize(
                prism::literal::screenMemory(prism::literal::convert(picture)));
}
BENCHMARK(ConvertAndEncodeLiteral)->Unit(benchmark::kMicrosecond);

void ConvertAndEncode(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& picture : pictures())
            benchmark::DoNotOptimize(prism::screenMemory(*prism::convertPicture(picture).picture));
}
BENCHMARK(ConvertAndEncode)->Unit(benchmark::kMicrosecond);

// One whole conversion of a photo-like 160 x 200 picture, palette choice and dithering included.
void ConvertPhoto(benchmark::State& state) {
    const auto method = static_cast<prism::ConversionMethod>(state.range(0));
    const auto& photo = prism::testing::photoLikePictures()[0].pixels;
    for (auto _ : state)
        benchmark::DoNotOptimize(prism::convertPicture(photo, method));
    state.SetLabel(std::string(prism::methodName(method)));
}
BENCHMARK(ConvertPhoto)
    ->DenseRange(static_cast<int>(prism::ConversionMethod::Nearest),
                 static_cast<int>(prism::ConversionMethod::Bayer))
    ->Unit(benchmark::kMillisecond);

// A change of method, palette, mode or scaling in the window: the 6000 x 4000 photograph, read
// once, is fitted to the screen and converted again.
void ReconvertOpenedPhoto(benchmark::State& state) {
    static const QImage opened = prism::ui::readPicture(largeJpeg()).picture;
    const auto method = static_cast<prism::ConversionMethod>(state.range(0));
    prism::ConversionChoices choices;
    choices.mode = prism::ScreenMode(int(state.range(1)));
    const prism::ui::Fitting fitting{false, false, choices.mode};
    for (auto _ : state) {
        const auto pixels = prism::ui::picturePixels(prism::ui::fitPicture(opened, fitting),
                                                     prism::ui::Source_Background, choices.mode);
        benchmark::DoNotOptimize(prism::convertPicture(pixels, method, choices));
    }
    state.SetLabel(std::string(prism::methodName(method)) + ", mode " +
                   std::to_string(choices.mode.number()));
}
BENCHMARK(ReconvertOpenedPhoto)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(prism::ConversionMethod::Bayer),
                                               1),
                   {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The mean perceived colour difference (CIELAB, after a 3 x 3 blur) of each method on each
// picture, with 16 inks and then with 4 and 2; "seuils" counted however many colours it gives,
// even where it refuses the picture.
void printQuality() {
    using namespace prism;
    std::cout << "\nperceived error (mean CIELAB difference after a 3 x 3 blur):\n";
    for (const auto& [name, picture] : testing::photoLikePictures()) {
        std::cout << "  " << name << ": seuils "
                  << testing::perceivedError(picture, testing::thresholdReduction(picture));
        for (int colours : {int(Pen::Count), 4, 2}) {
            ConversionChoices choices;
            choices.colours = colours;
            if (colours != Pen::Count) std::cout << "\n    " << colours << " inks:";
            for (int m = static_cast<int>(ConversionMethod::Nearest);
                 m <= static_cast<int>(ConversionMethod::Bayer); ++m) {
                const auto method = static_cast<ConversionMethod>(m);
                std::cout << (colours != Pen::Count && method == ConversionMethod::Nearest ? " "
                                                                                           : ", ")
                          << methodName(method) << " "
                          << testing::perceivedError(picture, testing::shownPicture(convertPicture(
                                                                  picture, method, choices)));
            }
        }
        std::cout << "\n";
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    platform::testing::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("JPEG decoded whole then scaled / at reduced size",
                        "OpenJpegWholeThenScale", "OpenJpegAtReducedSize");
    reporter.printRatio("literal conversion and encoding / table look-ups",
                        "ConvertAndEncodeLiteral", "ConvertAndEncode");
    for (int m = static_cast<int>(prism::ConversionMethod::Nearest);
         m <= static_cast<int>(prism::ConversionMethod::Bayer); ++m) {
        const std::string method(prism::methodName(static_cast<prism::ConversionMethod>(m)));
        reporter.printRatio("JPEG opened at reduced size / whole conversion, " + method,
                            "OpenJpegAtReducedSize", "ConvertPhoto/" + std::to_string(m));
    }
    // The slowest re-conversion, against the 50 ms a change may take and the opening it spares.
    std::string slowest;
    for (const auto& [name, seconds] : reporter.seconds)
        if (name.starts_with("ReconvertOpenedPhoto/") &&
            (slowest.empty() || seconds > reporter.seconds[slowest]))
            slowest = name;
    if (!slowest.empty()) {
        std::cout << "slowest re-conversion of the opened photograph (" << slowest
                  << "): " << reporter.seconds[slowest] * 1e3 << " ms, "
                  << reporter.seconds[slowest] / 0.050 << " of the 50 ms a change may take\n";
        reporter.printRatio("opening the photograph / its slowest re-conversion",
                            "OpenJpegAtReducedSize", slowest);
    }
    printQuality();
    return 0;
}
