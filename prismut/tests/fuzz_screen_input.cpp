// Files of the input as a CPC screen to open, loose or on a disc image, with palette listings
// beside it or on the disc: nothing on disk changes; a file that is no screen asks nothing; a null
// picture comes after a message or a cancelled question, and a screen read is in the mode
// answered when its listings name none.
#include "platform/scripted_desktop.h"
#include "prismut/model/plus_loader.h"
#include "prismut/ui/screen_input.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/fuzz_application.h"
#include "shared/tests/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::startOffscreenApplication(argc, argv);
    return 0;
}

namespace {

using fuzzing::Bytes;

// Screen memory of any length, or 16 KB of it (a few bytes of the input repeated) with or without
// the header a screen export writes, one of its bytes changed.
Bytes screenBytes(FuzzedDataProvider& input) {
    const int shape = input.ConsumeIntegralInRange(0, 3);
    if (shape == 0) return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 17000));
    Bytes pattern = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(1, 64));
    if (pattern.empty()) pattern.push_back(0);
    Bytes memory(prism::Screen_Memory_Size +
                 (shape == 3 ? input.ConsumeIntegralInRange(1, 200) : 0));
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = pattern[i % pattern.size()];
    if (shape == 2) {
        const auto header =
            cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0xC000});
        memory.insert(memory.begin(), header.begin(), header.end());
        if (input.ConsumeBool())
            memory[input.ConsumeIntegralInRange(0, 127)] = input.ConsumeIntegral<std::uint8_t>();
    }
    return memory;
}

// The Plus routine of a disc export, its colours any, one of its bytes changed or cut short.
Bytes plusRoutineBytes(FuzzedDataProvider& input) {
    cpc::PlusPalette inks{};
    for (cpc::PlusColor& ink : inks)
        ink = cpc::PlusColor::ofWord(input.ConsumeIntegral<std::uint16_t>());
    Bytes routine = prism::plusRoutine(inks);
    if (input.ConsumeBool())
        routine[input.ConsumeIntegralInRange<std::size_t>(0, routine.size() - 1)] =
            input.ConsumeIntegral<std::uint8_t>();
    if (input.ConsumeBool())
        routine.resize(input.ConsumeIntegralInRange<std::size_t>(0, routine.size() + 2));
    return input.ConsumeBool()
               ? cpc::disc::binaryFile(*cpc::disc::amsdosName("PLUS.BIN"), 0x8000, 0x8000, routine)
               : routine;
}

// A screen, a Plus routine, or a listing's text.
Bytes fileBytes(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) return screenBytes(input);
    if (input.ConsumeBool()) return plusRoutineBytes(input);
    const std::string text = input.ConsumeRandomLengthString(300);
    return input.ConsumeBool() ? cpc::disc::asciiFile(text) : Bytes(text.begin(), text.end());
}

const QStringList Listings{"SCREEN.bas",  "SCRPAL.BAS",   "LOADER.BAS",
                           "PALETTE.BAS", "TITLEPAL.BAS", "TITLE.BAS"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const fuzzing::FuzzFolder folder;
    folder.clear();
    platform::ScriptedDesktop desktop;
    const int answer = input.ConsumeIntegralInRange(-1, 2);
    desktop.choiceAnswers = {answer};
    QString path;
    if (input.ConsumeBool()) {
        path = folder.path("SCREEN.dsk");
        folder.write("SCREEN.dsk",
                     fuzzing::discImage(input,
                                        Listings + QStringList{"SCREEN.BIN", "TITLE.SCR",
                                                               "PLUS.BIN", "TITLEOVS.BIN"},
                                        6, fileBytes));
    } else {
        path = folder.path(input.ConsumeBool() ? "SCREEN.BIN" : "SCREEN.scr");
        folder.write(QFileInfo(path).fileName(), screenBytes(input));
        folder.fill(input, Listings, 4, 400);
    }
    const auto before = folder.contents();
    const auto screen =
        prism::ui::readScreenPicture(nullptr, desktop, prism::ui::readOpenedFile(path));
    if (folder.contents() != before) std::abort();
    if (desktop.questions.size() > 1) std::abort();
    if (!screen) {
        if (!desktop.questions.empty()) std::abort();
        return 0;
    }
    if (screen->picture.isNull()) {
        if (desktop.messages.empty() && (desktop.questions.empty() || answer >= 0)) std::abort();
        return 0;
    }
    if (!desktop.questions.empty() && screen->mode.number() != answer) std::abort();
    return 0;
}
