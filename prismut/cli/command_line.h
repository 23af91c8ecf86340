#pragma once

namespace prism::cli {

// prismut convert PICTURE [--method seuils|proches|floyd|atkinson|bayer] [--keep-aspect]
//     [--sharp] [--screen SCREEN.BIN] [--palette PAL.bas] [--dsk DISC.dsk] [--preview OUT.png]
int runCommandLine(int argc, char* argv[]);

} // namespace prism::cli
