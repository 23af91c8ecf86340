#pragma once

#include "program.h"

#include <QCommandLineParser>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::cli {

// How a command-line run ends, for build scripts.
enum Exit { Success = 0, Refused = 1, Usage = 2 };

struct Option {
    QStringList names;
    QString description;
    QString valueName; // empty: a flag
};

// One command, "quillsmithery export BANK.sbk --basic OUT.bas": its single input file and
// its options. `run` gets the parsed line and the input; it returns the exit status.
struct Command {
    QString name;
    QString description;
    QString input;            // "BANK.sbk"
    QString inputDescription; // what the file is
    std::vector<Option> options;
    std::function<int(const QCommandLineParser& line, const QString& input)> run;
};

// Runs "program COMMAND INPUT [options]" without a window or a display: --help and --version
// for the program and for each command; an unknown command or option, a missing input file
// or a missing value refused with one line on stderr and status 2. Every command also takes
// --verbose, which the run reads with verbose().
int runCommands(const ProgramIdentity& program, const std::vector<Command>& commands, int argc,
                char* argv[]);

// "program: text" on stderr.
void complain(const QString& text);
// On stdout, when the command was given --verbose.
void tell(const QCommandLineParser& line, const QString& text);

} // namespace platform::cli
