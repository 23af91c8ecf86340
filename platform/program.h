#pragma once

#include <QString>

namespace platform {

enum class Language { English, French };

// Who a program is to the desktop: the name its message boxes carry, the desktop entry and icon
// it goes by (also the executable's name), and the language of the dialogs it shows.
struct ProgramIdentity {
    QString name;
    QString desktopName;
    Language language;
};

// For every run of a program, with a window or on a command line: a write past the limit on a
// file's size (ulimit -f) fails as a full disc does, said as "File too large", instead of the
// system ending the program without a word.
void ignoreFileSizeSignal();

// For a window: a write into a FIFO whose reader goes away half-way fails as "Broken pipe" instead
// of the system ending the program and its unsaved work. A command line keeps the usual end of a
// pipeline's writer.
void ignoreBrokenPipeSignal();

// Makes the running application that program: desktop entry and window icon, Qt's own dialogs
// in its language, the compact font its layouts are drawn for, the place of its settings,
// windows that open wholly on their screen, ignoreFileSizeSignal() and ignoreBrokenPipeSignal().
// Window captions stay exactly what the windows set: nothing is appended to them.
void setUpProgram(const ProgramIdentity& program);

} // namespace platform
