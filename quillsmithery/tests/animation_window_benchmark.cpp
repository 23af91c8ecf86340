// Speed of the animation window's playing, on the offscreen platform, as a ratio against the
// 20 ms a CPC frame lasts:
//   QT_QPA_PLATFORM=offscreen ./quillsmithery_animation_benchmark
#include "platform/scripted_desktop.h"
#include "platform/tests/benchmark_times.h"
#include "platform/tests/scratch_data_folder.h"
#include "quillsmithery/ui/editor_window.h"
#include "quillsmithery/ui/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {

using quill::ui::PreviewWindow;

constexpr double Frame_Seconds = 1.0 / quill::Frames_Per_Second;

// A 4 x 4 animation of two frames from sprite 1 (32 x 64 pixels a frame, the largest figure),
// shown at zoom 4; every pixel is filled, pen 0 as any other.
struct PlayingWindow {
    PlayingWindow() {
        window.show();
        window.findChild<QAction*>("m26")->trigger();
        preview = window.findChild<PreviewWindow*>("preview");
        preview->findChild<QSpinBox*>("across")->setValue(4);
        preview->findChild<QSpinBox*>("down")->setValue(4);
        preview->findChild<QComboBox*>("zoom")->setCurrentIndex(3);
        desktop.namesAnswers.push_back({"walk"});
        QTest::mouseClick(preview->findChild<QPushButton*>("addAnimation"), Qt::LeftButton);
        QTest::mouseClick(preview->findChild<QPushButton*>("addFrame"), Qt::LeftButton);
        QApplication::processEvents();
    }
    platform::ScriptedDesktop desktop;
    quill::ui::EditorWindow window{desktop};
    PreviewWindow* preview = nullptr;
};

// One frame change as playing makes it: the clock's frame set, then the frame painted at zoom 4.
void PaintOneFrameOfAFourByFourFigure(benchmark::State& state) {
    PlayingWindow playing;
    qint64 milliseconds = 0;
    for (auto _ : state) {
        // 10/50 s later: the other frame.
        milliseconds += 200;
        playing.preview->showPlayedAt(milliseconds);
        playing.preview->animationView()->repaint();
    }
}
BENCHMARK(PaintOneFrameOfAFourByFourFigure)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const platform::testing::ScratchDataFolder data;
    benchmark::Initialize(&argc, argv);
    platform::testing::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, seconds] : reporter.seconds)
        std::cout << "ratio, " << name << " / the 20 ms of a CPC frame: " << seconds / Frame_Seconds
                  << "\n";
    return 0;
}
