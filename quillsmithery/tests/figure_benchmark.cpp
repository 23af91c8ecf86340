// Speed of the drawing tools over the largest figure, 4 x 4 sprites (32 x 64 cells), the model
// alone, as a window calls it on each pointer move and release, and of the whole bank's remap:
//   ./quillsmithery_figure_benchmark
#include "quillsmithery/model/drawing_tools.h"
#include "quillsmithery/model/figure.h"
#include "quillsmithery/model/pen_maps.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace quill;

const Figure Largest(1, {BlockShape::Max_Side, BlockShape::Max_Side});

// A bank whose figure holds a pen in every sprite, so every change copies what a drawing has.
SpriteBank drawnBank() {
    SpriteBank bank{};
    for (int slot : Largest.heldSprites())
        bank[slot][slot % Sprite_Pixels] = Pen(slot % Pen::Count);
    return bank;
}

// One move of a stroke: the cells joining the last cell to this one, several cells apart and
// across sprite edges, painted with their mirrors, folded into the stroke's step.
void StrokeMove(benchmark::State& state) {
    SpriteBank bank = drawnBank();
    SpriteChanges step;
    int last = 0, i = 0;
    for (auto _ : state) {
        const int next = ++i * 397 % Largest.cells();
        const SpriteChanges changes =
            paintCells(bank, Largest, lineCells(last, next, LineConstraint::Free, Largest.grid()),
                       Pen(i % Pen::Count), true);
        for (const SpriteChange& change : changes)
            bank[change.slot] = change.after;
        fold(step, changes);
        last = next;
    }
    benchmark::DoNotOptimize(step);
}
BENCHMARK(StrokeMove)->Unit(benchmark::kMicrosecond);

// A line from corner to corner of the figure, through seven of its sprites.
void LineCornerToCorner(benchmark::State& state) {
    const SpriteBank bank = drawnBank();
    for (auto _ : state)
        benchmark::DoNotOptimize(paintCells(
            bank, Largest, lineCells(0, Largest.cells() - 1, LineConstraint::Free, Largest.grid()),
            Pen(5), false));
}
BENCHMARK(LineCornerToCorner)->Unit(benchmark::kMicrosecond);

// A fill of an empty figure: all 2048 cells across the 16 sprites.
void FillWholeFigure(benchmark::State& state) {
    const SpriteBank bank{};
    for (auto _ : state)
        benchmark::DoNotOptimize(fillFigure(bank, Largest, Largest.cells() / 2, Pen(5)));
}
BENCHMARK(FillWholeFigure)->Unit(benchmark::kMicrosecond);

// A shift of the whole figure, the heaviest of the Effets.
void ShiftWholeFigure(benchmark::State& state) {
    const SpriteBank bank = drawnBank();
    for (auto _ : state)
        benchmark::DoNotOptimize(shiftFigure(bank, Largest, Shift::Left));
}
BENCHMARK(ShiftWholeFigure)->Unit(benchmark::kMicrosecond);

// "Garder les couleurs" over a bank whose 127 sprites use every pen, onto the default inks in
// reverse order: nearly every pixel changes pen.
void KeepColoursOfWholeBank(benchmark::State& state) {
    SpriteBank bank{};
    for (int slot = 1; slot < Bank_Slots; ++slot)
        for (int p = 0; p < Sprite_Pixels; ++p)
            bank[slot][p] = Pen((p + slot) % Pen::Count);
    Palette reversed = cpc::Default_Inks;
    std::reverse(reversed.begin(), reversed.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(keepColors(bank, cpc::Default_Inks, reversed));
}
BENCHMARK(KeepColoursOfWholeBank)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
