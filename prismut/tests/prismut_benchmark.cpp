// Speed of the two costly paths, each against the obvious way, as ratios from one run:
//   ./prismut_benchmark
#include "literal_conversion.h"
#include "prismut/model/screen_file.h"
#include "prismut/ui/picture_input.h"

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
        benchmark::DoNotOptimize(prism::ui::readPicture(largeJpeg()));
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

// Keeps each benchmark's time so that the ratios of the pairs can be told at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* what, const std::string& slow, const std::string& fast) {
        if (reporter.seconds.contains(slow) && reporter.seconds.contains(fast))
            std::cout << "ratio, " << what << ": "
                      << reporter.seconds[slow] / reporter.seconds[fast] << "x\n";
    };
    ratio("JPEG decoded whole then scaled / at reduced size", "OpenJpegWholeThenScale",
          "OpenJpegAtReducedSize");
    ratio("literal conversion and encoding / table look-ups", "ConvertAndEncodeLiteral",
          "ConvertAndEncode");
    return 0;
}
