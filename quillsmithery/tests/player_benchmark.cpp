#include "player_machine.h"
#include "quillsmithery/model/player_routine.h"

#include <benchmark/benchmark.h>

// The player's work in one frame, in the CPC's own time (each instruction stretched to whole
// µs): from the flyback at which it shows a screen to its wait for the next, drawing the figure
// on the hidden screen (what was under it put back, what is under its new place saved, the
// frame drawn through the masks) and reading the keys, against a frame's 19,968 µs: a figure
// that misses it plays at half speed.
namespace quill {
namespace {

using namespace testing;
namespace routine = generated::player;

enum class Keys { None, Right, RightAndDown, LeftAndUp };

void playerFrame(benchmark::State& state) {
    const BlockShape shape{int(state.range(0)), int(state.range(1))};
    const auto keys = Keys(state.range(2));
    SpriteBank bank{};
    for (int s = 1; s <= Last_Editable_Sprite; ++s)
        for (int p = 0; p < Sprite_Pixels; ++p)
            bank[std::size_t(s)][std::size_t(p)] = Pen((s * 5 + p / 3) % 16);
    // Three frames of one flyback each: each screen gets a frame it does not hold at every pass.
    const Animation run{"run", 1, shape, Playback::Loop, {1, 1, 1}};
    PlayerScreen background{};
    for (std::size_t i = 0; i < background.size(); ++i)
        background[i] = std::uint8_t(i * 29);
    // Left and up from the bottom right corner, the other ways from the top left.
    const PlayerPlace place = keys == Keys::LeftAndUp
                                  ? PlayerPlace{Player_Screen_Bytes - widthInBytes(shape),
                                                Player_Screen_Lines - heightInLines(shape)}
                                  : PlayerPlace{0, 0};
    const auto program =
        std::get<PlayerProgram>(playerProgram(bank, cpc::Default_Inks, {{run}, background, place}));
    long long worst = 0, frames = 0, missed = 0;
    for (auto _ : state) {
        CpcMachine cpc;
        startFromSnapshot(cpc, playerSnapshot(program));
        cpc.keyboard = [keys](int row, long long) {
            std::uint8_t bits = 0xFF;
            if ((keys == Keys::Right || keys == Keys::RightAndDown) && row == 0)
                bits &= 0xFD;                                         // cursor right
            if (keys == Keys::RightAndDown && row == 0) bits &= 0xFB; // cursor down
            if (keys == Keys::LeftAndUp && row == 0) bits = 0xFE;     // cursor up
            if (keys == Keys::LeftAndUp && row == 1) bits &= 0xFE;    // cursor left
            return bits;
        };
        PlayerRun played(cpc);
        played.runTo(1);
        for (int n = 0; n < 48; ++n) {
            while (cpc.runUntil(cpc.microseconds() + CpcMachine::Frame_Microseconds,
                                routine::Wait_Flyback))
                ;
            const long long shownAt =
                cpc.screenChoices.back().frame * CpcMachine::Frame_Microseconds;
            worst = std::max(worst, cpc.microseconds() - shownAt);
            ++frames;
            cpc.step();
        }
        missed += played.keptEveryFlyback() ? 0 : 1;
    }
    state.counters["worst_us"] = double(worst);
    state.counters["frame_share"] = double(worst) / CpcMachine::Frame_Microseconds;
    state.counters["runs_missing_a_flyback"] = double(missed);
}

BENCHMARK(playerFrame)
    ->ArgNames({"across", "down", "keys"})
    ->Args({1, 1, 0})
    ->Args({2, 2, 0})
    ->Args({4, 4, 0})
    ->Args({1, 1, 2})
    ->Args({2, 2, 1})
    ->Args({2, 2, 2})
    ->Args({4, 4, 1})
    ->Args({4, 4, 2})
    ->Args({4, 4, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quill

BENCHMARK_MAIN();
