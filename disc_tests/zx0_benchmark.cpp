// What ZX0 packing gives a game, in one run: the packed size of each kind of output against its
// raw size (a photo's screen in each conversion method, a bank of 127 sprites, the reference
// font), with a hash of each packed stream, the packer's time for a 16 KB screen and for its
// hardest (a two-ink dither of each photo-like picture, on the standard screen and on the full
// screen), and the Z80 routine's T-states per unpacked byte on z80ex, against its form with
// relative jumps:
//   ./zx0_benchmark
#include "prismut/model/overscan_screen.h"
#include "prismut/model/screen_file.h"
#include "prismut/tests/test_pictures.h"
#include "quillsmithery/model/sprite_binary.h"
#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_source.h"
#include "shared/tests/zx0_cases.h"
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

// The full screen's memory (&0040..&7CFF, its holes zeros) of a two-ink Mode 0 dither of the
// photo-like picture `index`, drawn 192 wide and its 200 lines spread over 272.
Bytes twoInkOverscanOf(int index) {
    constexpr int width = prism::screenWidth(prism::ScreenMode(), prism::ScreenLayout::Overscan);
    const auto& drawn = prism::testing::photoLikePictures(width)[std::size_t(index)].pixels;
    prism::testing::Picture picture;
    for (int y = 0; y < prism::Overscan_Height; ++y) {
        const auto line = drawn.begin() + y * prism::Screen_Height / prism::Overscan_Height * width;
        picture.insert(picture.end(), line, line + width);
    }
    prism::ConversionChoices choices;
    choices.colours = 2;
    choices.layout = prism::ScreenLayout::Overscan;
    const auto result =
        prism::convertPicture(picture, prism::ConversionMethod::FloydSteinberg, choices);
    return prism::overscanMemory(*result.picture, result.mode);
}

Bytes twoInkScreenOf(int index) {
    prism::ConversionChoices choices;
    choices.colours = 2;
    const auto result =
        prism::convertPicture(prism::testing::photoLikePictures()[std::size_t(index)].pixels,
                              prism::ConversionMethod::FloydSteinberg, choices);
    return prism::screenMemory(*result.picture, result.mode);
}

const int Photo_Like_Pictures = int(prism::testing::photoLikePictures().size());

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

// The reference font's rows, characters 33 to 255, as the source export holds them.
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
// that a copy can come from almost anywhere; each photo-like picture, the photo first.
void PackTwoInkScreen16K(benchmark::State& state) {
    const Bytes screen = twoInkScreenOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(cpc::zx0Pack(screen));
    state.SetLabel(prism::testing::photoLikePictures()[std::size_t(state.range(0))].name);
}
BENCHMARK(PackTwoInkScreen16K)
    ->DenseRange(0, Photo_Like_Pictures - 1)
    ->Unit(benchmark::kMillisecond);

// The same on the full screen: 31,936 bytes, twice as many earlier bytes for a copy.
void PackTwoInkOverscan32K(benchmark::State& state) {
    const Bytes screen = twoInkOverscanOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(cpc::zx0Pack(screen));
    state.SetLabel(prism::testing::photoLikePictures()[std::size_t(state.range(0))].name);
}
BENCHMARK(PackTwoInkOverscan32K)
    ->DenseRange(0, Photo_Like_Pictures - 1)
    ->Unit(benchmark::kMillisecond);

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
    for (int i = 0; i < Photo_Like_Pictures; ++i) {
        const std::string name = prism::testing::photoLikePictures()[std::size_t(i)].name;
        outputs.emplace_back("two-ink screen, " + name, twoInkScreenOf(i));
        outputs.emplace_back("two-ink full screen, " + name, twoInkOverscanOf(i));
    }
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
                  << 100.0 * packed.size() / raw.size() << " %), hash " << std::hex
                  << cpc::testing::fnv1a(packed) << std::dec;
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
