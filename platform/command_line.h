#pragma once

#include "program.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform::cli {

// How a command-line run ends, for build scripts.
enum Exit { Success = 0, Refused = 1, Usage = 2 };

struct Option {
    // An output is a file the command writes: a command refuses to run with none of its outputs,
    // or with an output that is its input or another of its outputs. An extra is a file written
    // beside the outputs (a routine for them, say): checked as they are, but never needed alone.
    enum class Role { Setting, Output, Extra };

    QStringList names;
    QString description;
    QString valueName; // empty: a flag
    Role role = Role::Setting;
    // An output of several files, named by the value with each of these appended ("--c OUT":
    // OUT.c and OUT.h), or by a value that ends in the first ("--c OUT.c"); empty: the one file
    // the value names.
    QStringList suffixes{};
};

// What a command has at hand while it runs: its parsed line, and the program's way of writing
// outputs and of saying what it did.
class Run {
public:
    Run(const QCommandLineParser& line, Language language) : line_(line), language_(language) {}

    bool isSet(const QString& option) const { return line_.isSet(option); }
    QString value(const QString& option) const { return line_.value(option); }
    Language language() const { return language_; }

    // Writes one output whole; false, after saying why, when it could not be.
    bool write(const QString& path, std::span<const std::uint8_t> bytes) const;
    bool write(const QString& path, std::string_view text) const;
    // On stdout, when the command was given --verbose.
    void tell(const QString& text) const;

private:
    const QCommandLineParser& line_;
    Language language_;
};

// One command, "quillsmithery export BANK.sbk --basic OUT.bas": its single input file and
// its options. `run` gets the line and the input; it returns the exit status.
struct Command {
    QString name;
    QString description;
    QString input;            // "BANK.sbk"
    QString inputDescription; // what the file is
    std::vector<Option> options;
    std::function<int(const Run& run, const QString& input)> run;
    // The files of the line that go with its input or its outputs though no option names them
    // (the animations read beside a bank, or beside the bank written): no output may name one.
    std::function<QStringList(const Run& run, const QString& input)> companions{};
};

// Runs "program COMMAND INPUT [options]" without a window or a display: --help and --version
// for the program and for each command; an unknown command or option, an input that is missing
// or no file (inputRefusal()) or a missing value refused with one line on stderr and status 2,
// as are a line with no output and an output that names the input, a companion of the line or
// another output (before anything is written). Every command also takes --verbose, which makes
// Run::tell() speak.
int runCommands(const ProgramIdentity& program, const std::vector<Command>& commands, int argc,
                char* argv[]);

// The document of "program FILE", which the program's window opens as the desktop's "open with"
// does: a line of one argument that is no command's name and no option, naming a regular file.
// Nothing for any other line: runCommands() takes it, an unknown word still refused as one.
std::optional<QString> documentArgument(const std::vector<Command>& commands, int argc,
                                        char* argv[]);

// Why a file named on a command line cannot be read as an input, in the program's language:
// it is missing, a folder, or no regular file (a FIFO, a device); empty when it can.
QString inputRefusal(const QString& path, Language language);

// "program: text" on stderr.
void complain(const QString& text);

} // namespace platform::cli
