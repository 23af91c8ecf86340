#pragma once

namespace rune::cli {

// runeloom export SET.rlm --basic OUT.bas [--dsk DISC.dsk]
int runCommandLine(int argc, char* argv[]);

} // namespace rune::cli
