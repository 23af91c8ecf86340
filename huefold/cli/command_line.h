#pragma once

#include "platform/command_line.h"

namespace huefold::cli {

// huefold export PALETTE.col --basic OUT.bas [--dsk DISC.dsk]
int runCommandLine(int argc, char* argv[]);

// Every command of the program: what runCommandLine() runs, and words that name no document.
std::vector<platform::cli::Command> programCommands();

} // namespace huefold::cli
