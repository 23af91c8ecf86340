// Speed of the costly paths, each against what it is measured by, as ratios from one run, and
// the perceived error of each conversion method on photo-like pictures:
//   ./prismut_benchmark
#include "literal_conversion.h"
#include "platform/tests/benchmark_times.h"
#include "prismut/model/screen_file.h"
#include "prismut/ui/picture_input.h"
#include "test_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <set>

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
// once, is fitted to the screen and converted again, for every CPC or for the Plus.
void reconvertOpenedPhoto(benchmark::State& state, bool plus) {
    static const QImage opened = prism::ui::readPicture(largeJpeg()).picture;
    const auto method = static_cast<prism::ConversionMethod>(state.range(0));
    prism::ConversionChoices choices;
    choices.mode = prism::ScreenMode(int(state.range(1)));
    choices.plus = plus;
    const prism::ui::Fitting fitting{false, false, choices.mode};
    for (auto _ : state) {
        const auto pixels = prism::ui::picturePixels(prism::ui::fitPicture(opened, fitting),
                                                     prism::ui::Source_Background, choices.mode);
        benchmark::DoNotOptimize(prism::convertPicture(pixels, method, choices));
    }
    state.SetLabel(std::string(prism::methodName(method)) + ", mode " +
                   std::to_string(choices.mode.number()) + (plus ? ", Plus" : ""));
}
void ReconvertOpenedPhoto(benchmark::State& state) {
    reconvertOpenedPhoto(state, false);
}
void ReconvertOpenedPhotoPlus(benchmark::State& state) {
    reconvertOpenedPhoto(state, true);
}
BENCHMARK(ReconvertOpenedPhoto)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(prism::ConversionMethod::Bayer),
                                               1),
                   {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReconvertOpenedPhotoPlus)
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

// Three palettes a game may fix: the firmware's, one without cyan (cyan must be mixed of green,
// blue and white), and a warm one of skin, earth and foliage.
constexpr int Without_Cyan[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 12, 13, 15, 18, 21, 24, 26};
constexpr int Warm[] = {0, 3, 4, 6, 9, 10, 12, 13, 15, 16, 18, 21, 22, 24, 25, 26};

prism::Palette paletteOf(std::span<const int, 16> numbers) {
    prism::Palette inks{};
    for (int pen = 0; pen < 16; ++pen)
        inks[pen] = prism::FirmwareColor(numbers[pen]);
    return inks;
}

// ImageMagick's remapping onto given inks, each of its two best pipelines, run on the picture
// written as PNG beside a PNG of the inks; empty when `convert` is missing or fails. In linear
// light the inks are remapped onto as linear light too: `-remap` takes its image's values as
// they are, so sRGB inks would be matched as if they were light and come out of the final
// `-colorspace sRGB` as colours no ink has (half levels at 188 in place of 128).
class ImageMagick {
public:
    enum Pipeline { Lab, Linear };

    bool present() const { return !QStandardPaths::findExecutable("convert").isEmpty(); }

    prism::testing::Picture remapped(const prism::testing::Picture& picture, int width,
                                     std::span<const prism::FirmwareColor> inks,
                                     Pipeline pipeline) const {
        const QImage in = imageOf(picture, width);
        QImage palette(int(inks.size()), 1, QImage::Format_RGB32);
        for (int k = 0; k < int(inks.size()); ++k) {
            const auto c = cpc::displayColorOf(inks[k]);
            palette.setPixel(k, 0, qRgb(c.red, c.green, c.blue));
        }
        const QString inPath = folder_.filePath("in.png"), inksPath = folder_.filePath("inks.png"),
                      outPath = folder_.filePath("out.png");
        in.save(inPath);
        palette.save(inksPath);
        QFile::remove(outPath);
        const QStringList arguments =
            pipeline == Lab
                ? QStringList{inPath,           "-quantize", "Lab",    "-dither",
                              "FloydSteinberg", "-remap",    inksPath, outPath}
                : QStringList{inPath,   "-colorspace", "RGB",         "-dither", "FloydSteinberg",
                              "-remap", inksPath,      "-colorspace", "sRGB",    outPath};
        if (pipeline == Linear &&
            QProcess::execute("convert", {inksPath, "-colorspace", "RGB", inksPath}) != 0)
            return {};
        if (QProcess::execute("convert", arguments) != 0) return {};
        const QImage out = QImage(outPath).convertToFormat(QImage::Format_RGB32);
        if (out.size() != in.size()) return {};
        return pixelsOf(out);
    }

    // Its best pipelines onto a palette of its own choosing for the Plus: the picture quantized
    // to `colours` colours, those snapped to the Plus's 16 levels a component, and the picture
    // remapped onto them, dithered or each pixel the nearest (+dither); empty when `convert` is
    // missing or fails.
    prism::testing::Picture ownPlusPalette(const prism::testing::Picture& picture, int width,
                                           int colours, bool dither) const {
        const int height = static_cast<int>(picture.size()) / width;
        const QString inPath = folder_.filePath("in.png"), inksPath = folder_.filePath("inks.png"),
                      outPath = folder_.filePath("out.png");
        imageOf(picture, width).save(inPath);
        QFile::remove(outPath);
        const QString ditherChoice = dither ? "-dither" : "+dither";
        QStringList quantize{inPath, ditherChoice};
        if (dither) quantize << "FloydSteinberg";
        if (QProcess::execute("convert", quantize << "-colors" << QString::number(colours)
                                                  << "-unique-colors" << inksPath) != 0)
            return {};
        QImage inks = QImage(inksPath).convertToFormat(QImage::Format_RGB32);
        for (int x = 0; x < inks.width(); ++x) {
            const QRgb c = inks.pixel(x, 0);
            const auto plus = cpc::displayColorOf(cpc::nearestPlusColor(
                {std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))}));
            inks.setPixel(x, 0, qRgb(plus.red, plus.green, plus.blue));
        }
        inks.save(inksPath);
        QStringList remap{inPath, ditherChoice};
        if (dither) remap << "FloydSteinberg";
        if (QProcess::execute("convert", remap << "-remap" << inksPath << outPath) != 0) return {};
        const QImage out = QImage(outPath).convertToFormat(QImage::Format_RGB32);
        if (out.width() != width || out.height() != height) return {};
        return pixelsOf(out);
    }

private:
    static QImage imageOf(const prism::testing::Picture& picture, int width) {
        QImage image(width, static_cast<int>(picture.size()) / width, QImage::Format_RGB32);
        for (int i = 0; i < int(picture.size()); ++i)
            image.setPixel(i % width, i / width,
                           qRgb(picture[i].red, picture[i].green, picture[i].blue));
        return image;
    }

    static prism::testing::Picture pixelsOf(const QImage& image) {
        prism::testing::Picture result(std::size_t(image.width()) * image.height());
        for (int i = 0; i < int(result.size()); ++i) {
            const QRgb c = image.pixel(i % image.width(), i / image.width());
            result[i] = {std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))};
        }
        return result;
    }

    QTemporaryDir folder_;
};

// Each photo-like picture onto fixed inks and in the modes of few pens, by every method and by
// ImageMagick's pipelines onto the same inks (with chosen inks, onto each palette a method of
// prismut chose, the best of them counted): errors side by side, and the share of flat 9 x 9
// windows of Floyd-Steinberg's against the source's own, measured on its thresholds' reduction.
void printPeers() {
    using namespace prism;
    struct InkCase {
        const char* name;
        ScreenMode mode;
        std::optional<Palette> inks;
    };
    const InkCase cases[] = {{"firmware inks", ScreenMode(0), cpc::Default_Inks},
                             {"no cyan", ScreenMode(0), paletteOf(Without_Cyan)},
                             {"warm", ScreenMode(0), paletteOf(Warm)},
                             {"mode 1", ScreenMode(1), std::nullopt},
                             {"mode 2", ScreenMode(2), std::nullopt}};
    const ImageMagick magick;
    const bool peers = magick.present();
    std::cout << "\nfixed inks and few pens, perceived error (flat share of Floyd-Steinberg "
                 "against the source's)"
              << (peers ? ", against ImageMagick's remapping:\n"
                        : ":\n  ImageMagick's convert is missing: no peers\n");
    int behind = 0, tooFlat = 0;
    for (const InkCase& inkCase : cases) {
        const int width = inkCase.mode.width();
        std::cout << "  " << inkCase.name << ":\n";
        for (const auto& [name, picture] : testing::photoLikePictures(width)) {
            ConversionChoices choices;
            choices.mode = inkCase.mode;
            choices.inks = inkCase.inks;
            double best = 1e9;
            std::set<std::vector<int>> palettes;
            std::printf("    %-18s", name.c_str());
            for (auto method : {ConversionMethod::Nearest, ConversionMethod::FloydSteinberg,
                                ConversionMethod::Atkinson, ConversionMethod::Bayer}) {
                const ConversionResult result = convertPicture(picture, method, choices);
                const auto shown = testing::shownPicture(result);
                const double error = testing::perceivedError(picture, shown, width);
                best = std::min(best, error);
                std::printf(" %s %.2f", methodName(method).data(), error);
                if (method == ConversionMethod::FloydSteinberg) {
                    const double flat = 100 * testing::flatShare(shown, width);
                    const double own =
                        100 * testing::flatShare(testing::thresholdReduction(picture), width);
                    std::printf(" (flat %.1f %% / %.1f %%)", flat, own);
                    tooFlat += flat > own + 1;
                }
                std::vector<int> inks;
                for (int pen = 0; pen < result.penCount; ++pen)
                    inks.push_back(result.penInks[pen].number());
                palettes.insert(inks);
            }
            if (peers) {
                for (auto pipeline : {ImageMagick::Lab, ImageMagick::Linear}) {
                    double peer = 1e9;
                    for (const std::vector<int>& numbers : palettes) {
                        std::vector<FirmwareColor> inks;
                        for (int n : numbers)
                            inks.push_back(FirmwareColor(n));
                        const auto out = magick.remapped(picture, width, inks, pipeline);
                        if (!out.empty())
                            peer = std::min(peer, testing::perceivedError(picture, out, width));
                    }
                    std::printf(" | IM %s %.2f", pipeline == ImageMagick::Lab ? "Lab" : "linear",
                                peer);
                    behind += best >= peer;
                }
            }
            std::printf("\n");
        }
    }
    std::cout << "  prismut's best behind a peer: " << behind
              << " times; Floyd-Steinberg flatter than the source by over a point: " << tooFlat
              << " times\n";
    std::cout.flush();
}

// Camera photographs of Debian's mate-backgrounds (./test --bench installs them): each folder and
// the names of its photographs.
constexpr std::pair<const char*, const char*> Photograph_Folders[] = {
    {"/usr/share/backgrounds/mate/nature", "*.jpg"},
    {"/usr/share/backgrounds/mate/abstract", "Elephants*.jpg"}};

// Those photographs, read and fitted to Mode 0's screen as the window reads and fits a picture
// (stretched to the whole screen, smooth); a word on each folder that holds none.
std::vector<prism::testing::NamedPicture> installedPhotographs() {
    using namespace prism;
    std::vector<testing::NamedPicture> photographs;
    for (const auto& [folder, pattern] : Photograph_Folders) {
        const QDir dir(folder);
        const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            std::printf("  no photograph %s in %s (./test --bench installs mate-backgrounds): "
                        "not in the table\n",
                        pattern, folder);
        for (const QString& name : names) {
            const ui::PictureRead read = ui::readPicture(dir.filePath(name));
            if (read.picture.isNull()) {
                std::printf("  %s unreadable (%s): not in the table\n", qPrintable(name),
                            qPrintable(read.refusal));
                continue;
            }
            const ui::Fitting fitting{false, false, ScreenMode(0)};
            photographs.push_back(
                {name.toStdString(), ui::picturePixels(ui::fitPicture(read.picture, fitting),
                                                       ui::Source_Background, ScreenMode(0))});
        }
    }
    return photographs;
}

// Each photo-like picture and each installed photograph in Mode 0 for every CPC and for the Plus,
// by each method of chosen inks, the perceived errors side by side with their ratio, and
// ImageMagick's pipelines onto 16 colours of its own choosing snapped to the Plus's: the Plus's
// should come to 0.85 of every CPC's at most, by every method.
void printPlus() {
    using namespace prism;
    const ImageMagick magick;
    const bool peers = magick.present();
    std::cout << "\nCPC Plus against every CPC, Mode 0, 16 inks, perceived error (Plus / CPC)"
              << (peers ? ", against ImageMagick's own 16 colours snapped to the Plus's:\n"
                        : ":\n  ImageMagick's convert is missing: no peers\n");
    std::vector<testing::NamedPicture> pictures = testing::photoLikePictures();
    for (testing::NamedPicture& photograph : installedPhotographs())
        pictures.push_back(std::move(photograph));
    constexpr ConversionMethod Methods[] = {ConversionMethod::Nearest,
                                            ConversionMethod::FloydSteinberg,
                                            ConversionMethod::Atkinson, ConversionMethod::Bayer};
    int over = 0;
    std::map<ConversionMethod, double> highest;
    for (const auto& [name, picture] : pictures) {
        std::printf("  %-24s", name.c_str());
        double bestPlus = 1e9;
        for (auto method : Methods) {
            ConversionChoices choices;
            const double standard = testing::perceivedError(
                picture, testing::shownPicture(convertPicture(picture, method, choices)));
            choices.plus = true;
            const double plus = testing::perceivedError(
                picture, testing::shownPicture(convertPicture(picture, method, choices)));
            bestPlus = std::min(bestPlus, plus);
            std::printf(" %s %.2f / %.2f (%.2f)", methodName(method).data(), plus, standard,
                        plus / standard);
            over += plus > 0.85 * standard;
            highest[method] = std::max(highest[method], plus / standard);
        }
        if (peers)
            for (bool dither : {false, true}) {
                const auto out = magick.ownPlusPalette(picture, Screen_Width, Pen::Count, dither);
                std::printf(" | IM %s %.2f", dither ? "floyd" : "nearest",
                            out.empty() ? 0.0 : testing::perceivedError(picture, out));
            }
        std::printf(" | best Plus %.2f\n", bestPlus);
    }
    std::cout << "  highest Plus / CPC:";
    for (auto method : Methods)
        std::printf(" %s %.2f", methodName(method).data(), highest[method]);
    std::cout << "\n  Plus over 0.85 of every CPC's, any method: " << over << " times\n";
    std::cout.flush();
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
    // The slowest re-conversion, against the 50 ms a change may take and the opening it spares,
    // for every CPC and for the Plus.
    for (const std::string prefix : {"ReconvertOpenedPhoto/", "ReconvertOpenedPhotoPlus/"}) {
        std::string slowest;
        for (const auto& [name, seconds] : reporter.seconds)
            if (name.starts_with(prefix) &&
                (slowest.empty() || seconds > reporter.seconds[slowest]))
                slowest = name;
        if (slowest.empty()) continue;
        std::cout << "slowest re-conversion of the opened photograph (" << slowest
                  << "): " << reporter.seconds[slowest] * 1e3 << " ms, "
                  << reporter.seconds[slowest] / 0.050 << " of the 50 ms a change may take\n";
        reporter.printRatio("opening the photograph / its slowest re-conversion",
                            "OpenJpegAtReducedSize", slowest);
    }
    printQuality();
    printPeers();
    printPlus();
    return 0;
}
