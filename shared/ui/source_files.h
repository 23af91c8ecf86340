#pragma once

#include "platform/command_line.h"
#include "platform/program.h"
#include "shared/model/source_text.h"

#include <QString>
#include <vector>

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

// The binary file `file` as the line writes it: packed under its AMSDOS header with --zx0.
std::vector<std::uint8_t> binaryOutput(const platform::cli::Run& run,
                                       std::vector<std::uint8_t> file);

// Asks for a .asm or .c file (the notation goes by its extension; C also writes the .h beside
// the .c) and writes the blocks there, each file whole. `opened` is the window's document,
// never a target. False when nothing was written (cancelled, refused or failed, after saying why
// in a box titled `errorTitle`, empty: the program's name).
bool exportSource(QWidget* parent, platform::Desktop& desktop, const QString& opened, const std::vector<ByteBlock>& blocks,
                  platform::Language language, const QString& errorTitle = {});

} // namespace cpc::ui
