#pragma once

namespace huefold::cli {

// huefold export PALETTE.col --basic OUT.bas [--dsk DISC.dsk]
int runCommandLine(int argc, char* argv[]);

} // namespace huefold::cli
