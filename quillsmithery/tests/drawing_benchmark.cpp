// Speed of drawing in the editor's window, on the offscreen platform, as ratios from one run:
//   QT_QPA_PLATFORM=offscreen ./quillsmithery_benchmark
#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/benchmark_times.h"
#include "platform/tests/scratch_data_folder.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/drawing_tools.h"
#include "quillsmithery/model/figure.h"
#include "quillsmithery/ui/editor_widgets.h"
#include "quillsmithery/ui/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>

namespace {

using quill::ui::EditorWindow;
using quill::ui::SpriteGrid;

constexpr int Drag_Steps = 1000;

struct ShownEditor {
    ShownEditor() {
        window.show();
        grid = window.findChild<SpriteGrid*>("zn");
        QApplication::processEvents();
    }
    // "Figure entière" on a 4 x 4 figure, the largest: a bank opened with its .anim file.
    bool showLargestFigure() {
        const QString bank = folder.filePath("big.sbk");
        if (!platform::writeFileWhole(bank, quill::saveSpriteBank({}, cpc::Default_Inks)) ||
            !platform::writeFileWhole(bank + ".anim", std::string_view("big 1 4x4 loop 5\n")))
            return false;
        desktop.fileAnswers = {bank};
        window.findChild<QAction*>("m02")->trigger();
        window.findChild<QAction*>("figureMode")->trigger();
        QApplication::processEvents();
        return window.model().currentFigure() == quill::Figure(1, {4, 4});
    }
    QPoint center(int cell) const { return grid->figureCellRect(cell).center(); }
    void move(int cell) {
        const QPoint at = center(cell);
        QMouseEvent event(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(grid, &event);
    }
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    EditorWindow window{desktop};
    SpriteGrid* grid = nullptr;
};

// One stroke of a thousand pointer moves, each to a cell several cells from the one before,
// and the repaint after each, as the event loop does between moves.
void DragThousandSteps(benchmark::State& state) {
    ShownEditor editor;
    for (auto _ : state) {
        QTest::mousePress(editor.grid, Qt::LeftButton, {}, SpriteGrid::cellRect(0).center());
        for (int i = 1; i <= Drag_Steps; ++i) {
            editor.move(i * 37 % quill::Sprite_Pixels);
            QApplication::processEvents();
        }
        QTest::mouseRelease(editor.grid, Qt::LeftButton, {}, SpriteGrid::cellRect(0).center());
    }
    state.counters["per move"] = benchmark::Counter(
        Drag_Steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(DragThousandSteps)->Unit(benchmark::kMillisecond);

// The same stroke over a 4 x 4 figure's 32 x 64 cells, every move crossing sprites' edges; tiled,
// the figure shown as a mosaic, where each cell painted repaints its nine copies.
void strokeLargestFigure(benchmark::State& state, bool tiled) {
    ShownEditor editor;
    if (!editor.showLargestFigure()) {
        state.SkipWithError("the 4 x 4 figure is not shown");
        return;
    }
    if (tiled) {
        editor.grid->setTiled(true);
        QApplication::processEvents();
    }
    const int cells = quill::Figure(1, {4, 4}).cells();
    for (auto _ : state) {
        QTest::mousePress(editor.grid, Qt::LeftButton, {}, editor.center(0));
        for (int i = 1; i <= Drag_Steps; ++i) {
            editor.move(i * 37 % cells);
            QApplication::processEvents();
        }
        QTest::mouseRelease(editor.grid, Qt::LeftButton, {}, editor.center(0));
    }
    state.counters["per move"] = benchmark::Counter(
        Drag_Steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void DragThousandStepsInLargestFigure(benchmark::State& state) {
    strokeLargestFigure(state, false);
}
BENCHMARK(DragThousandStepsInLargestFigure)->Unit(benchmark::kMillisecond);
void DragThousandStepsInLargestMosaic(benchmark::State& state) {
    strokeLargestFigure(state, true);
}
BENCHMARK(DragThousandStepsInLargestMosaic)->Unit(benchmark::kMillisecond);

// A whole 4 x 4 figure selected and dragged floating, a cell at a time to and fro: each move
// shows the figure anew with the region over it, every one of its 2048 cells repainted.
void DragFloatingLargestFigure(benchmark::State& state) {
    ShownEditor editor;
    if (!editor.showLargestFigure()) {
        state.SkipWithError("the 4 x 4 figure is not shown");
        return;
    }
    editor.window.findChild<QAction*>("selectTool")->trigger();
    editor.window.findChild<QAction*>("selectAll")->trigger();
    const int start = 30 * quill::Figure(1, {4, 4}).width() + 15;
    QTest::mousePress(editor.grid, Qt::LeftButton, {}, editor.center(start));
    for (auto _ : state) {
        for (int i = 1; i <= Drag_Steps; ++i) {
            editor.move(start + i % 2);
            QApplication::processEvents();
        }
    }
    QTest::mouseRelease(editor.grid, Qt::LeftButton, {}, editor.center(start));
    state.counters["per move"] = benchmark::Counter(
        Drag_Steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(DragFloatingLargestFigure)->Unit(benchmark::kMillisecond);

// The painting of one cell by a press and its release, one step of the history, and its repaint.
void PressOneCell(benchmark::State& state) {
    ShownEditor editor;
    int i = 0;
    for (auto _ : state) {
        const QPoint at = SpriteGrid::cellRect(++i * 37 % quill::Sprite_Pixels).center();
        QTest::mousePress(editor.grid, i % 2 ? Qt::LeftButton : Qt::RightButton, {}, at);
        QTest::mouseRelease(editor.grid, i % 2 ? Qt::LeftButton : Qt::RightButton, {}, at);
        QApplication::processEvents();
    }
}
BENCHMARK(PressOneCell)->Unit(benchmark::kMicrosecond);

// The cells a fill of a uniform sprite reaches: the whole sprite.
void FillWholeSprite(benchmark::State& state) {
    const quill::Sprite sprite{};
    for (auto _ : state)
        benchmark::DoNotOptimize(quill::floodFillCells(sprite, 63));
}
BENCHMARK(FillWholeSprite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const platform::testing::ScratchDataFolder data;
    benchmark::Initialize(&argc, argv);
    platform::testing::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("one move of a drag / one cell painted by a press", "DragThousandSteps",
                        "PressOneCell", Drag_Steps);
    reporter.printRatio("one move of a floating 4 x 4 figure / one move of a drag",
                        "DragFloatingLargestFigure", "DragThousandSteps");
    reporter.printRatio("one move over a 4 x 4 mosaic / one move of a drag",
                        "DragThousandStepsInLargestMosaic", "DragThousandSteps");
    return 0;
}
