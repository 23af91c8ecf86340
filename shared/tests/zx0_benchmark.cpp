// What ZX0 packing gives a game, in one run: the packed size of each kind of output against its
// raw size (a photo's screen in each conversion method, a bank of 127 sprites, the reference
// font), the packer's time for a 16 KB screen and for its hardest (a two-ink dither), and the Z80
// routine's T-states per unpacked byte on z80ex, against its form with relative jumps:
//   ./zx0_benchmark
#include "prismut/model/screen_file.h"
#include "prismut/tests/test_pictures.h"
#include "quillsmithery/model/sprite_binary.h"
#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_source.h"
#include "shared/tests/zx0_routine.h"

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

using cpc::testing::Bytes;

const prism::testing::NamedPicture& photo() {
    return prism::testing::photoLikePictures().front();
}

// The photo's screen in `method` and that many colours; nothing when the method refuses it (too
// many colours).
std::optional<Bytes> screenOf(prism::ConversionMethod method, int colours = 16) {
    prism::ConversionChoices choices;
    choices.colours = colours;
    const auto result = prism::convertPicture(photo().pixels, method, choices);
    if (!result.picture) return std::nullopt;
    return prism::screenMemory(*result.picture, result.mode);
}

// 127 sprites cut from the dithered photo, 8 x 16 pixels each, as SPRITE.BIN holds them.
Bytes bankBytes() {
    const auto result = prism::convertPicture(photo().pixels, prism::ConversionMethod::Atkinson);
    quill::SpriteBank bank{};
    for (int s = 1; s <= quill::Last_Editable_Sprite; ++s)
        for (int p = 0; p < quill::Sprite_Pixels; ++p) {
            const int tile = s - 1, x = tile % 20 * 8 + p % 8, y = tile / 20 * 16 + p / 8;
            bank[s][p] = (*result.picture)[y * prism::Screen_Width + x];
        }
    return quill::spriteBinary(bank);
}

// The reference font's rows, characters 32 to 255, as the source export holds them.
Bytes fontBytes() {
    const Bytes file = cpc::testing::fileBytes(REFERENCE_SET);
    const auto set = rune::loadSymbolSet(file);
    Bytes rows;
    if (!set) return rows;
    for (const cpc::ByteBlock& block : rune::symbolSourceBlocks(*set))
        rows.insert(rows.end(), block.bytes.begin(), block.bytes.end());
    return rows;
}

// The routine with JR for each JP: 68 bytes, the size and design of the format's reference
// routine (the last offset on the stack, the control bits in A, the gamma codes read by one
// subroutine), run on the same streams, so that each stream shows what the two JP gain.
Bytes relativeJumpForm() {
    std::string text = cpc::zx0UnpackerSource(cpc::SourceNotation::Assembler);
    for (std::size_t at = 0; (at = text.find(" jp ", at)) != std::string::npos; at += 4)
        text[at + 2] = 'r';
    return cpc::testing::routineBytes(text);
}

void PackScreen16K(benchmark::State& state) {
    const Bytes screen = *screenOf(prism::ConversionMethod::FloydSteinberg);
    for (auto _ : state)
        benchmark::DoNotOptimize(cpc::zx0Pack(screen));
}
BENCHMARK(PackScreen16K)->Unit(benchmark::kMillisecond);

// The packer's hardest screens: a dither of two inks in Mode 0 holds four byte values only, so
// that a copy can come from almost anywhere.
void PackTwoInkScreen16K(benchmark::State& state) {
    const Bytes screen = *screenOf(prism::ConversionMethod::FloydSteinberg, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(cpc::zx0Pack(screen));
}
BENCHMARK(PackTwoInkScreen16K)->Unit(benchmark::kMillisecond);

void UnpackScreenInCpp(benchmark::State& state) {
    const Bytes packed = cpc::zx0Pack(*screenOf(prism::ConversionMethod::FloydSteinberg));
    for (auto _ : state)
        benchmark::DoNotOptimize(cpc::zx0Unpack(packed, 16384));
}
BENCHMARK(UnpackScreenInCpp)->Unit(benchmark::kMicrosecond);

void printSizes() {
    const struct {
        const char* name;
        prism::ConversionMethod method;
    } methods[] = {{"thresholds", prism::ConversionMethod::Thresholds},
                   {"nearest", prism::ConversionMethod::Nearest},
                   {"floyd-steinberg", prism::ConversionMethod::FloydSteinberg},
                   {"atkinson", prism::ConversionMethod::Atkinson},
                   {"bayer", prism::ConversionMethod::Bayer}};
    std::vector<std::pair<std::string, Bytes>> outputs;
    for (const auto& m : methods)
        if (const auto screen = screenOf(m.method))
            outputs.emplace_back(std::string("screen, ") + m.name, *screen);
    outputs.emplace_back("screen, floyd-steinberg, two inks",
                         *screenOf(prism::ConversionMethod::FloydSteinberg, 2));
    outputs.emplace_back("bank of 127 sprites", bankBytes());
    outputs.emplace_back("font, the reference set", fontBytes());

    const Bytes routine = cpc::testing::zx0RoutineBytes();
    const Bytes relative = relativeJumpForm();
    std::cout << "routine: " << routine.size() << " bytes, " << relative.size()
              << " with relative jumps\n";
    // T-states a byte of `form` unpacking `packed` into `raw`.
    auto perByte = [](const Bytes& form, const Bytes& packed, const Bytes& raw) {
        const auto unpacked = cpc::testing::unpackOnZ80(form, packed, raw.size());
        if (unpacked.bytes != raw) std::cout << "WRONG BYTES, ";
        return double(unpacked.tStates) / raw.size();
    };
    for (const auto& [name, raw] : outputs) {
        const Bytes packed = cpc::zx0Pack(raw);
        std::cout << "size, " << name << ": " << raw.size() << " -> " << packed.size() << " ("
                  << 100.0 * packed.size() / raw.size() << " %)";
        if (!routine.empty() && !relative.empty()) {
            std::cout << ", ";
            const double tStates = perByte(routine, packed, raw);
            const double relativeTStates = perByte(relative, packed, raw);
            std::cout << tStates << " T-states a byte on the Z80, " << relativeTStates
                      << " with relative jumps (" << tStates / relativeTStates << " of them)";
        }
        std::cout << "\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSizes();
    benchmark::Shutdown();
    return 0;
}
