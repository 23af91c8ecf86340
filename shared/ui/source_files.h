#pragma once

#include "platform/command_line.h"
#include "platform/program.h"
#include "shared/model/source_text.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace platform {
class Desktop;
}

namespace cpc::ui {

// A command's source outputs: --asm FILE.asm, --c OUT (OUT.c and OUT.h), --scene or
// --scene-hash for the assembler in the CPC's &C0 or #C0 notation, --zx0 for every block and
// binary packed, and --decoder FILE.asm for the Z80 routine that unpacks them.
std::vector<platform::cli::Option> sourceOptions(platform::Language language);

// Writes the blocks to the source outputs the line names; false, after saying why, when one
// could not be written.
bool writeSources(const platform::cli::Run& run, const std::vector<ByteBlock>& blocks);

// --zx0 packs only the outputs `packed` names ("screen", "asm"): on a line with none of them it
// would pack for nothing. False, after saying so, on such a line, which is refused.
bool zx0HasSomethingToPack(const platform::cli::Run& run, const QStringList& packed);

// The binary file `file` as the line writes it: packed under its AMSDOS header with --zx0.
std::vector<std::uint8_t> binaryOutput(const platform::cli::Run& run,
                                       std::vector<std::uint8_t> file);

// Asks for a .asm or .c file (the notation goes by its extension; C also writes the .h beside
// the .c) and writes the blocks there, each file whole, packed when `packed` (as
// blocksPackedIf packs them). `opened` is the window's document, never a target. False when
// nothing was written (cancelled, refused or failed, after saying why in a box titled
// `errorTitle`, empty: the program's name).
bool exportSource(QWidget* parent, platform::Desktop& desktop, const QString& opened,
                  std::vector<ByteBlock> blocks, bool packed, platform::Language language,
                  const QString& errorTitle = {});

// The ZX0 items of a window's file menu, made for it to place after its exports: "Compressé
// (ZX0)" / "Compressed (ZX0)", a check box that its binary and source exports follow (the bytes
// --zx0 writes), and "Exporter le décompresseur…" / "Export Decompressor...", which asks for a
// .asm file and writes the Z80 routine that unpacks them. `opened` gives the window's document.
struct Zx0Items {
    QAction* packed;
    QAction* decoder;
};
Zx0Items zx0Items(QWidget* window, platform::Desktop& desktop, std::function<QString()> opened,
                  platform::Language language, const QString& errorTitle = {});

// The blocks or the binary file as the window writes them: packed when `packed`, on a thread of
// their own while the window answers (platform::workInBackground); nothing when the user
// cancelled the packing.
std::optional<std::vector<ByteBlock>> blocksPackedIf(QWidget* window, platform::Language language,
                                                     bool packed, std::vector<ByteBlock> blocks);
std::optional<std::vector<std::uint8_t>> filePackedIf(QWidget* window, platform::Language language,
                                                      bool packed, std::vector<std::uint8_t> file);

} // namespace cpc::ui
