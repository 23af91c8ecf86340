// The whole "prismut convert" of a 6000 x 4000 photograph, the real program run as a script
// runs it, against the least any converter must do: a small program of libjpeg alone decoding
// the same file at 1/8; then each stage of the conversion in this process, against the same
// decode in this process, so that the difference shows where it goes. The goal is a ratio near 1.
//   ./command_line_benchmark
#include "platform/tests/benchmark_times.h"
#include "platform/tests/program_run.h"
#include "prismut/model/conversion_names.h"
#include "prismut/model/screen_file.h"
#include "prismut/tests/bare_jpeg_decode.h"
#include "prismut/ui/picture_input.h"
#include "shared/model/picture_header.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

void BareDecodeAtOneEighth(benchmark::State& state) {
    for (auto _ : state)
        if (!prism::testing::decodeBareAtOneEighth(Photo)) state.SkipWithError("no photograph");
}
BENCHMARK(BareDecodeAtOneEighth)->Unit(benchmark::kMillisecond)->MinTime(3);

// The whole command's time over the bare decoding program's, both taken in turns, so that a
// change in the machine's load falls on both alike: the counter "ratio".
void WholeCommandInTurnsWithBareDecode(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, whole{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const int decodeStatus = runProgram({BARE_DECODE_PROGRAM, Photo});
        const auto decoded = Clock::now();
        if (decodeStatus != 0 || runProgram({PRISMUT_PROGRAM, "convert", Photo, "--method", "floyd",
                                             "--screen", "screen.bin"}) != 0) {
            state.SkipWithError("a program failed");
            return;
        }
        bare += decoded - start;
        whole += Clock::now() - decoded;
    }
    state.counters["ratio"] = double(whole.count()) / double(bare.count());
}
BENCHMARK(WholeCommandInTurnsWithBareDecode)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5)
    ->UseRealTime();

// The stages, as the command runs them.

void StartAndEnd(benchmark::State& state) {
    for (auto _ : state)
        if (runProgram({PRISMUT_PROGRAM, "--version"}) != 0)
            state.SkipWithError("prismut --version failed");
}
BENCHMARK(StartAndEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadHeader(benchmark::State& state) {
    const Bytes file = fileBytes(Photo);
    for (auto _ : state)
        benchmark::DoNotOptimize(cpc::readPictureHeader(file));
}
BENCHMARK(ReadHeader)->Unit(benchmark::kMillisecond);

void ReadPicture(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(prism::ui::readPicture(QString(Photo)).picture);
}
BENCHMARK(ReadPicture)->Unit(benchmark::kMillisecond)->MinTime(3);

const QImage& photo() {
    static const QImage picture = prism::ui::readPicture(QString(Photo)).picture;
    return picture;
}

void FitPicture(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            prism::ui::picturePixels(prism::ui::fitPicture(photo()), prism::ui::Source_Background));
}
BENCHMARK(FitPicture)->Unit(benchmark::kMillisecond);

void ConvertAndEncode(benchmark::State& state) {
    const auto pixels =
        prism::ui::picturePixels(prism::ui::fitPicture(photo()), prism::ui::Source_Background);
    const std::array<std::uint8_t, prism::Header_Size> header{};
    for (auto _ : state) {
        const auto result = prism::convertPicture(pixels, prism::ConversionMethod::FloydSteinberg);
        benchmark::DoNotOptimize(prism::screenFile(header, *result.picture, result.mode));
    }
}
BENCHMARK(ConvertAndEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    if (!folder.isValid() || chdir(folder.path().toLocal8Bit().constData()) != 0 ||
        !QFile::copy(PRISMUT_HEADER, "header.hdr"))
        return 1;
    writePhoto();
    std::printf("%s: %lld bytes\n", Photo, static_cast<long long>(QFile(Photo).size()));
    benchmark::Initialize(&argc, argv);
    platform::testing::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each benchmark's name as reported, with the options it runs under.
    const auto named = [&](const std::string& benchmark) {
        for (const auto& [name, seconds] : reporter.seconds)
            if (name == benchmark || name.starts_with(benchmark + "/")) return name;
        return benchmark;
    };
    if (const auto& inTurns = reporter.counters[named("WholeCommandInTurnsWithBareDecode")];
        inTurns.contains("ratio"))
        std::printf(
            "ratio, whole command / bare libjpeg decoding program at 1/8, in turns: %.2fx\n",
            inTurns.at("ratio"));
    const std::string bare = named("BareDecodeAtOneEighth");
    for (const char* stage :
         {"StartAndEnd", "ReadHeader", "ReadPicture", "FitPicture", "ConvertAndEncode"})
        reporter.printRatio(std::string("stage ") + stage + " / bare decode", named(stage), bare);
    return 0;
}
