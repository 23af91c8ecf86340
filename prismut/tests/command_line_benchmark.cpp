// The whole "prismut convert" of a 6000 x 4000 photograph, the real program run as a script
// runs it, against the least any converter must do: a small program of libjpeg alone decoding
// the same file at 1/8; then each stage of the conversion in this process, against the same
// decode in this process, so that the difference shows where it goes. The goal is a ratio near 1.
// All of it on a synthetic picture, and on a camera's photograph when there is one.
//   ./command_line_benchmark
//   PRISMUT_BENCH_PHOTO=camera.jpg ./command_line_benchmark
#include "platform/tests/benchmark_times.h"
#include "platform/tests/program_run.h"
#include "prismut/model/conversion_names.h"
#include "prismut/model/screen_file.h"
#include "prismut/tests/bare_jpeg_decode.h"
#include "prismut/ui/picture_input.h"
#include "shared/model/picture_header.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr char Photo[] = "photo.jpg";

// A photograph's worth of detail: smooth light and colour under fine grain and sharp-edged
// shapes, so that the file has the size and entropy of a camera's (several megabytes at 90).
void writePhoto() {
    QImage image(6000, 4000, QImage::Format_RGB32);
    std::mt19937 random(31);
    std::uniform_int_distribution<int> grain(-14, 14);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double u = x / 6000.0, v = y / 4000.0;
            const bool leaf = std::sin(90 * u) * std::cos(70 * v) > 0.6;
            const int shade = grain(random) + (leaf ? 40 : 0);
            line[x] = qRgb(std::clamp(int(127 + 110 * std::sin(6 * u + 2 * v)) + shade, 0, 255),
                           std::clamp(int(127 + 110 * std::cos(5 * v - u)) + shade, 0, 255),
                           std::clamp(int(127 + 110 * std::sin(3 * (u + v))) - shade, 0, 255));
        }
    }
    image.save(Photo, "JPEG", 90);
}

Bytes fileBytes(const char* path) {
    Bytes bytes;
    if (std::FILE* file = std::fopen(path, "rb")) {
        std::fseek(file, 0, SEEK_END);
        bytes.resize(std::size_t(std::ftell(file)));
        std::rewind(file);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    return bytes;
}

// The program in this folder, as a build script starts it: no display of any kind, its output
// thrown away, its errors where this benchmark's go.
int runProgram(std::vector<std::string> words) {
    const platform::testing::ScriptCommand command(std::move(words));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, command.argv()[0], &actions, nullptr, command.argv(),
                                    command.environment());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A picture the command is timed on: the synthetic one, and a camera's photograph when there is
// one, whose real detail and grain no synthetic picture matches.
struct Picture {
    std::string kind;
    std::string path;
};

void bareDecodeAtOneEighth(benchmark::State& state, const Picture& picture) {
    for (auto _ : state)
        if (!prism::testing::decodeBareAtOneEighth(picture.path.c_str()))
            state.SkipWithError("no photograph");
}

// The whole command's time over the bare decoding program's, both taken in turns, so that a
// change in the machine's load falls on both alike: the counter "ratio".
void wholeCommandInTurnsWithBareDecode(benchmark::State& state, const Picture& picture) {
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, whole{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const int decodeStatus = runProgram({BARE_DECODE_PROGRAM, picture.path});
        const auto decoded = Clock::now();
        if (decodeStatus != 0 || runProgram({PRISMUT_PROGRAM, "convert", picture.path, "--method",
                                             "floyd", "--screen", "screen.bin"}) != 0) {
            state.SkipWithError("a program failed");
            return;
        }
        bare += decoded - start;
        whole += Clock::now() - decoded;
    }
    state.counters["ratio"] = double(whole.count()) / double(bare.count());
}

// The stages, as the command runs them.

void startAndEnd(benchmark::State& state) {
    for (auto _ : state)
        if (runProgram({PRISMUT_PROGRAM, "--version"}) != 0)
            state.SkipWithError("prismut --version failed");
}

void readHeader(benchmark::State& state, const Picture& picture) {
    const Bytes file = fileBytes(picture.path.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(cpc::readPictureHeader(file));
}

void readPicture(benchmark::State& state, const Picture& picture) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            prism::ui::readPicture(QString::fromStdString(picture.path)).picture);
}

void fitPicture(benchmark::State& state, const Picture& picture) {
    const QImage decoded = prism::ui::readPicture(QString::fromStdString(picture.path)).picture;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            prism::ui::picturePixels(prism::ui::fitPicture(decoded), prism::ui::Source_Background));
}

void convertAndEncode(benchmark::State& state, const Picture& picture) {
    const auto pixels = prism::ui::picturePixels(
        prism::ui::fitPicture(prism::ui::readPicture(QString::fromStdString(picture.path)).picture),
        prism::ui::Source_Background);
    const std::array<std::uint8_t, prism::Header_Size> header{};
    for (auto _ : state) {
        const auto result = prism::convertPicture(pixels, prism::ConversionMethod::FloydSteinberg);
        benchmark::DoNotOptimize(prism::screenFile(header, *result.picture, result.mode));
    }
}

using Stage = void (*)(benchmark::State&, const Picture&);
constexpr std::pair<const char*, Stage> Stages[] = {{"ReadHeader", readHeader},
                                                    {"ReadPicture", readPicture},
                                                    {"FitPicture", fitPicture},
                                                    {"ConvertAndEncode", convertAndEncode}};

// Every benchmark of one picture, named "NAME/KIND".
void registerPicture(const Picture& picture) {
    const auto named = [&](const char* name) { return std::string(name) + "/" + picture.kind; };
    benchmark::RegisterBenchmark(named("BareDecodeAtOneEighth").c_str(), bareDecodeAtOneEighth,
                                 picture)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
    benchmark::RegisterBenchmark(named("WholeCommandInTurnsWithBareDecode").c_str(),
                                 wholeCommandInTurnsWithBareDecode, picture)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(5)
        ->UseRealTime();
    for (const auto& [name, stage] : Stages)
        benchmark::RegisterBenchmark(named(name).c_str(), stage, picture)
            ->Unit(benchmark::kMillisecond);
}

// A camera's photograph: PRISMUT_BENCH_PHOTO names one, else the largest of Debian's
// mate-backgrounds (5640 x 3172, 16 MB, from a Sony DSC-RX100M4), which ./test --bench installs.
constexpr char Photograph_Variable[] = "PRISMUT_BENCH_PHOTO";
constexpr char Installed_Photograph[] =
    "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

std::optional<Picture> cameraPhotograph() {
    const char* given = std::getenv(Photograph_Variable);
    const QFileInfo file(QString::fromLocal8Bit(given ? given : Installed_Photograph));
    if (!file.isFile() || !file.isReadable()) {
        std::printf("no photograph at %s (%s=FILE.jpg names one; ./test --bench installs it): the "
                    "synthetic picture alone\n",
                    qPrintable(file.filePath()), Photograph_Variable);
        return std::nullopt;
    }
    return Picture{"photograph", file.absoluteFilePath().toStdString()};
}

void describe(const Picture& picture) {
    const cpc::PictureHeader header = cpc::readPictureHeader(fileBytes(picture.path.c_str()));
    std::printf("%s: %s, %lld bytes, %u x %u pixels\n", picture.kind.c_str(), picture.path.c_str(),
                static_cast<long long>(QFileInfo(QString::fromStdString(picture.path)).size()),
                header.width, header.height);
}

} // namespace

int main(int argc, char* argv[]) {
    // Found before the folder changes, so that a relative name still leads to it.
    const std::optional<Picture> photograph = cameraPhotograph();
    QTemporaryDir folder;
    if (!folder.isValid() || chdir(folder.path().toLocal8Bit().constData()) != 0 ||
        !QFile::copy(PRISMUT_HEADER, "header.hdr"))
        return 1;
    writePhoto();
    std::vector<Picture> pictures{{"synthetic", Photo}};
    if (photograph) pictures.push_back(*photograph);
    for (const Picture& picture : pictures) {
        describe(picture);
        registerPicture(picture);
    }
    benchmark::RegisterBenchmark("StartAndEnd", startAndEnd)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    platform::testing::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each benchmark's name as reported, with the options it runs under.
    const auto named = [&](const std::string& benchmark) {
        for (const auto& [name, seconds] : reporter.seconds)
            if (name == benchmark || name.starts_with(benchmark + "/")) return name;
        return benchmark;
    };
    for (const Picture& picture : pictures) {
        const auto ofPicture = [&](const std::string& name) {
            return named(name + "/" + picture.kind);
        };
        if (const auto& inTurns = reporter.counters[ofPicture("WholeCommandInTurnsWithBareDecode")];
            inTurns.contains("ratio"))
            std::printf("ratio, %s, whole command / bare libjpeg decoding program at 1/8, in "
                        "turns: %.2fx\n",
                        picture.kind.c_str(), inTurns.at("ratio"));
        const std::string bare = ofPicture("BareDecodeAtOneEighth");
        reporter.printRatio(picture.kind + ", stage StartAndEnd / bare decode",
                            named("StartAndEnd"), bare);
        for (const auto& [stage, run] : Stages)
            reporter.printRatio(picture.kind + ", stage " + stage + " / bare decode",
                                ofPicture(stage), bare);
    }
    return 0;
}
