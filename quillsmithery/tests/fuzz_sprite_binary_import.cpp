// A SPRITE.BIN of the input imported, loose with its palette listing beside it or on a disc
// image: a bank's export, raw or packed, comes back unasked as its sprites in order from slot 1,
// in the inks of the listing beside a loose one; any other file imports or leaves the bank as it
// was; nothing on disk changes.
#include "platform/scripted_desktop.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/ui/editor_window.h"
#include "shared/model/palette_basic.h"
#include "shared/model/zx0.h"
#include "shared/tests/fuzz_application.h"
#include "shared/tests/fuzz_folder.h"

#include <QAction>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::startOffscreenApplication(argc, argv);
    return 0;
}

namespace {

using namespace quill;
using cpc::disc::FileForDisc;

// A bank of a few sprites of the input in slots it picks, and inks of its own.
SpriteBank bankOf(FuzzedDataProvider& input, Palette& palette) {
    SpriteBank bank{};
    const int sprites = input.ConsumeIntegralInRange(0, 6);
    for (int s = 0; s < sprites; ++s) {
        Sprite& sprite = bank[input.ConsumeIntegralInRange(1, Last_Editable_Sprite)];
        const auto pens = input.ConsumeBytes<std::uint8_t>(Sprite_Pixels);
        for (std::size_t p = 0; p < pens.size(); ++p)
            sprite[p] = Pen(pens[p] % Pen::Count);
    }
    for (FirmwareColor& ink : palette)
        ink = FirmwareColor(input.ConsumeIntegral<std::uint8_t>() % FirmwareColor::Count);
    return bank;
}

// The export's files, one perhaps changed at one byte or replaced by the input's own.
bool spoil(FuzzedDataProvider& input, std::vector<FileForDisc>& files) {
    const int how = input.ConsumeIntegralInRange(0, 3);
    if (how == 0) return false;
    auto& contents = files[input.ConsumeIntegralInRange<std::size_t>(0, files.size() - 1)].contents;
    if (how == 1 && !contents.empty())
        contents[input.ConsumeIntegralInRange<std::size_t>(0, contents.size() - 1)] =
            input.ConsumeIntegral<std::uint8_t>();
    else
        contents = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 9000));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const fuzzing::FuzzFolder folder;
    static platform::ScriptedDesktop desktop;
    static ui::EditorWindow window(desktop);
    folder.clear();
    desktop.messages.clear();
    desktop.questions.clear();

    Palette palette = cpc::Default_Inks;
    const SpriteBank exported = bankOf(input, palette);
    std::vector<FileForDisc> files = spriteDiscFiles(exported, palette);
    files[0].contents = spriteBinaryFile(exported); // loose, as the export writes it
    if (input.ConsumeBool()) files[0].contents = cpc::zx0PackedFile(files[0].contents);
    const bool spoilt = spoil(input, files);
    const bool onDisc = input.ConsumeBool();
    QString path;
    if (onDisc) {
        cpc::disc::DataDisc disc = cpc::disc::DataDisc::blank();
        for (const FileForDisc& file : files)
            cpc::disc::writeFile(disc, *cpc::disc::amsdosName(file.name), file.contents);
        path = folder.path("SPRITES.dsk");
        folder.write("SPRITES.dsk", cpc::disc::newImageBytes(disc));
    } else {
        path = folder.path(input.ConsumeBool() ? "SPRITE.BIN" : "sprite.bin");
        folder.write(QFileInfo(path).fileName(), files[0].contents);
        folder.write(input.ConsumeBool() ? "SPRPAL.BAS" : "palette.bas", files[2].contents);
        folder.fill(input, {"SPRITE.BIN", "SPRPAL.BAS", "PALETTE.BAS"}, 3, 600);
    }
    const auto before = folder.contents();
    const SpriteBank bankBefore = window.model().spriteBank();
    const Palette paletteBefore = window.model().palette();
    desktop.fileAnswers = {path};
    window.findChild<QAction*>("m10")->trigger();
    if (folder.contents() != before) std::abort();
    const SpriteBank& bank = window.model().spriteBank();
    if (spoilt) {
        if (isUsed(bank[0]) && bank != bankBefore) std::abort();
        return 0;
    }
    // Only whether to start a new bank is asked.
    if (!desktop.messages.empty() || desktop.questions.size() != 1) std::abort();
    int slot = 1;
    for (const Sprite& sprite : exported)
        if (isUsed(sprite) && bank[slot++] != sprite) std::abort();
    for (; slot < Bank_Slots; ++slot)
        if (isUsed(bank[slot])) std::abort();
    // Other listings of the input beside it may come first.
    const bool crowded = before.size() > 2;
    if (!crowded && window.model().palette() != (onDisc ? paletteBefore : palette)) std::abort();
    return 0;
}
