#pragma once

#include <QString>

// The entry of prismut's window module: the window opened, on `document` when one is named, until
// it closes; the program's exit status. main() loads the module only when a window opens, so that
// a command line starts without Qt Widgets and the libraries they pull.
extern "C" int prismutWindowMain(int argc, char* argv[], const QString* document);

// The name main() finds it by in the module.
inline constexpr char Window_Main_Symbol[] = "prismutWindowMain";
