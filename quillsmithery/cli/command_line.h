#pragma once

#include "platform/command_line.h"

namespace quill::cli {

// quillsmithery export BANK.sbk --basic OUT.bas --binary SPRITE.BIN --palette PAL.bas
//                                --dsk DISC.dsk
int runCommandLine(int argc, char* argv[]);

// Every command of the program: what runCommandLine() runs, and words that name no document.
std::vector<platform::cli::Command> programCommands();

} // namespace quill::cli
