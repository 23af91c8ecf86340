#pragma once

#include "platform/command_line.h"

namespace prism::cli {

// prismut convert PICTURE [--method seuils|proches|floyd|atkinson|bayer] [--keep-aspect]
//     [--sharp] [--screen SCREEN.BIN] [--palette PAL.bas] [--dsk DISC.dsk] [--preview OUT.png]
int runCommandLine(int argc, char* argv[]);

// Every command of the program: what runCommandLine() runs, and words that name no document.
std::vector<platform::cli::Command> programCommands();

} // namespace prism::cli
