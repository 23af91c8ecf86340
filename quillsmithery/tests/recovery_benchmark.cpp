// One recovery copy of a full bank: every sprite slot used, eight animations of 2 x 2 figures,
// through Recovery's own write (the bank's and the .anim bytes, the container, the atomic
// replace). The goal is under 5 ms a copy, so that a copy never stops the drawing.
#include "platform/document_history.h"
#include "platform/recovery.h"
#include "platform/tests/benchmark_times.h"
#include "platform/tests/scratch_data_folder.h"
#include "platform/value_change.h"
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/bank_file.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {

using namespace quill;

void OneCopyOfAFullBank(benchmark::State& state) {
    SpriteBank bank{};
    for (int s = 0; s < Bank_Slots; ++s)
        for (std::size_t p = 0; p < Sprite_Pixels; ++p)
            bank[s][p] = Pen(static_cast<int>((s * 7 + p) % Pen::Count));
    std::vector<Animation> animations;
    for (int a = 0; a < 8; ++a)
        animations.push_back({"walk" + std::to_string(a),
                              1 + a * 15,
                              {2, 2},
                              a % 2 ? Playback::BackAndForth : Playback::Loop,
                              {8, 6, 8, 6}});
    platform::DocumentHistory history(platform::Language::French, nullptr);
    int step = 0;
    auto* recovery = new platform::Recovery(
        history, platform::Language::French,
        {[] { return QString("/art/full.sbk"); },
         [&] {
             const std::string text = writeAnimationFile(animations);
             return std::vector<platform::Bytes>{saveSpriteBank(bank, cpc::Default_Inks),
                                                 {text.begin(), text.end()}};
         },
         [](const QString&, const std::vector<platform::Bytes>&) { return false; }});
    platform::recordChange(history, "Step", step, step + 1, [&](int value) { step = value; });
    for (auto _ : state) {
        // A step since the last copy, then the timer's round writes one.
        platform::recordChange(history, "Step", step, step + 1, [&](int value) { step = value; });
        recovery->writePendingCopy();
    }
}
BENCHMARK(OneCopyOfAFullBank)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const platform::testing::ScratchDataFolder data;
    benchmark::Initialize(&argc, argv);
    platform::testing::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.seconds.contains("OneCopyOfAFullBank"))
        std::cout << "ratio, one copy of a full bank / the 5 ms goal: "
                  << reporter.seconds["OneCopyOfAFullBank"] / 0.005 << "\n";
    return 0;
}
