#pragma once

#include "program.h"

#include <QString>

namespace platform {

// The language the system's reasons for a failed read or write are said in, for the whole
// program: setUpProgram and runCommands set it from the program's own.
void setSystemTextLanguage(Language language);

// The system's words for an errno, as the shell says them ("No space left on device"); in
// French, the common reasons a user meets (no such file, permission denied, no space, read-only,
// file too large, a folder) in French, any other in the system's words.
QString systemReason(int error);

// Why a folder, a FIFO or a device was not read as a file.
QString notRegularFileReason();

// Why a FIFO no program reads was not written into.
QString noFifoReaderReason();

} // namespace platform
