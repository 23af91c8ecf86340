#pragma once

namespace quill::cli {

// quillsmithery export BANK.sbk --basic OUT.bas --binary SPRITE.BIN --palette PAL.bas
//                                --dsk DISC.dsk
int runCommandLine(int argc, char* argv[]);

} // namespace quill::cli
