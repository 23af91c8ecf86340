// A snapshot or a full-screen picture file to open, whole or with bytes of its header changed,
// with palette listings beside it: nothing on disk changes; a refusal comes with a message; a
// picture read has its screen's size, in the snapshot's mode or the one answered.
#include "platform/scripted_desktop.h"
#include "prismut/model/overscan_screen.h"
#include "prismut/model/plus_loader.h"
#include "prismut/model/snapshot.h"
#include "prismut/ui/full_screen_input.h"
#include "shared/tests/fuzz_application.h"
#include "shared/tests/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::startOffscreenApplication(argc, argv);
    return 0;
}

namespace {

using fuzzing::Bytes;

// Any bytes, or a snapshot (a CPC Plus one too) or full-screen file of random pens, a few of its
// first 256 bytes or of the Plus snapshot's start routine changed, cut short or lengthened.
Bytes fileBytes(FuzzedDataProvider& input) {
    const int shape = input.ConsumeIntegralInRange(0, 2);
    if (shape == 0) return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 70000));
    const prism::ScreenMode mode(input.ConsumeIntegralInRange(0, 2));
    // A full-screen file holds a full screen; a snapshot either.
    const auto layout = shape == 2 || input.ConsumeBool() ? prism::ScreenLayout::Overscan
                                                          : prism::ScreenLayout::Standard;
    // A Plus snapshot starts on a routine whose colours are read back (chosen before the pens,
    // which use up a short input).
    std::optional<cpc::PlusPalette> plusInks;
    if (shape == 1 && input.ConsumeBool()) {
        plusInks.emplace();
        for (cpc::PlusColor& ink : *plusInks)
            ink = cpc::PlusColor::ofWord(input.ConsumeIntegral<std::uint16_t>());
    }
    prism::PenPicture pens(prism::screenPixels(mode, layout));
    for (std::size_t i = 0; i < pens.size(); i += 97)
        pens[i] = cpc::Pen(input.ConsumeIntegralInRange(0, mode.pens() - 1));
    Bytes bytes = shape == 1 ? prism::snapshotOf(pens, cpc::Default_Inks, mode, layout, plusInks)
                             : prism::overscanFile(pens, mode, *cpc::disc::amsdosName("A.BIN"));
    for (int changes = input.ConsumeIntegralInRange(0, 8); changes > 0; --changes)
        bytes[plusInks && input.ConsumeBool()
                  ? 256 + prism::Plus_Routine_Address +
                        input.ConsumeIntegralInRange<std::size_t>(0, prism::Plus_Routine_Size - 1)
                  : input.ConsumeIntegralInRange<std::size_t>(0, 255)] =
            input.ConsumeIntegral<std::uint8_t>();
    if (input.ConsumeBool()) bytes.resize(input.ConsumeIntegralInRange<std::size_t>(0, 140000));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const fuzzing::FuzzFolder folder;
    folder.clear();
    platform::ScriptedDesktop desktop;
    const int answer = input.ConsumeIntegralInRange(-1, 2);
    desktop.choiceAnswers = {answer};
    const QString name = input.ConsumeBool() ? "SHOT.SNA" : "A.BIN";
    folder.write(name, fileBytes(input));
    folder.fill(input, {"A.bas", "SCRPAL.BAS", "LOADER.BAS", "PALETTE.BAS"}, 3, 400);
    const auto before = folder.contents();
    prism::ui::ScreenPicture read;
    const auto result = prism::ui::readFullScreenOrSnapshot(
        nullptr, desktop, prism::ui::readOpenedFile(folder.path(name)), std::nullopt, read);
    if (folder.contents() != before) std::abort();
    switch (result) {
    case prism::ui::FullScreenRead::Neither:
    case prism::ui::FullScreenRead::ModeUnknown:
        if (!read.picture.isNull()) std::abort();
        break;
    case prism::ui::FullScreenRead::Refused:
        if (desktop.messages.empty()) std::abort();
        break;
    case prism::ui::FullScreenRead::Read:
        if (read.picture.size() !=
            QSize(prism::screenWidth(read.mode, read.layout), prism::screenHeight(read.layout)))
            std::abort();
        if (!desktop.questions.empty() && read.mode.number() != answer) std::abort();
        break;
    }
    return 0;
}
