// Speed of the picture dialog's update, the frames cut, converted and shown anew after a change
// of the grid, for a 256 x 256 sheet, as a ratio against the 50 ms it may take:
//   QT_QPA_PLATFORM=offscreen ./quillsmithery_picture_benchmark
#include "platform/tests/benchmark_times.h"
#include "quillsmithery/ui/picture_import_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {

using quill::ui::PictureImportDialog;

constexpr double Update_Seconds = 0.050;

// A painted sheet: every pixel another colour, none of them an ink, so that every pixel is
// matched; a transparent margin round each 32 x 32 frame.
QImage paintedSheet() {
    QImage sheet(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.setPixel(
                x, y, x % 32 < 2 || y % 32 < 2 ? qRgba(0, 0, 0, 0) : qRgb(x, y, (x * y) & 0xFF));
    return sheet;
}

// The sheet read wide into 64 frames of 2 x 2 sprites: more than the bank holds, so the dialog
// converts and shows as many as it could take, 32 of them (half the sheet), and says so.
void UpdateTheDialog(benchmark::State& state, cpc::ConversionMethod method, bool chooseInks,
                     quill::PixelReading reading = quill::PixelReading::Wide) {
    PictureImportDialog dialog(paintedSheet(), cpc::Default_Inks, 1, {}, nullptr);
    auto* readings = dialog.findChild<QComboBox*>("pixelReading");
    readings->setCurrentIndex(readings->findData(int(reading)));
    auto* methods = dialog.findChild<QComboBox*>("colourMethod");
    methods->setCurrentIndex(methods->findData(int(method)));
    dialog.findChild<QCheckBox*>("chooseInks")->setChecked(chooseInks);
    if (reading != quill::PixelReading::Fitted) {
        dialog.findChild<QSpinBox*>("frameWidth")->setValue(32);
        dialog.findChild<QSpinBox*>("frameHeight")->setValue(32);
    }
    for (auto _ : state)
        dialog.updateFrames();
}
void InTheBanksNearestInks(benchmark::State& state) {
    UpdateTheDialog(state, cpc::ConversionMethod::Nearest, false);
}
void InTheBanksInksDithered(benchmark::State& state) {
    UpdateTheDialog(state, cpc::ConversionMethod::FloydSteinberg, false);
}
void InInksChosenForIt(benchmark::State& state) {
    UpdateTheDialog(state, cpc::ConversionMethod::Nearest, true);
}
// The whole sheet as one frame, scaled smoothly into the largest figure, 4 x 4 sprites.
void FittedIntoTheLargestFigure(benchmark::State& state) {
    UpdateTheDialog(state, cpc::ConversionMethod::FloydSteinberg, true,
                    quill::PixelReading::Fitted);
}
BENCHMARK(InTheBanksNearestInks)->Unit(benchmark::kMillisecond);
BENCHMARK(InTheBanksInksDithered)->Unit(benchmark::kMillisecond);
BENCHMARK(InInksChosenForIt)->Unit(benchmark::kMillisecond);
BENCHMARK(FittedIntoTheLargestFigure)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    platform::testing::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, seconds] : reporter.seconds)
        std::cout << "ratio, " << name
                  << " / the 50 ms an update may take: " << seconds / Update_Seconds << "\n";
    return 0;
}
