#pragma once

// A program's command line run in process on arguments of the input, one a line, in a private
// folder that holds a few valid inputs of the program: the run ends in one of the statuses
// scripts read; a line refused for its usage changes nothing; what is written stays in the
// folder. Arguments lose their slashes, so that every path names a file of the folder, and the
// options that print help or the version and end the process are left out.
#include "platform/command_line.h"
#include "shared/tests/fuzz_folder.h"

#include <QDir>
#include <vector>

namespace fuzzing {

// An argument the parsers would take for --help or --version (alone or among short options)
// left out; slashes and NULs taken away.
inline std::optional<QByteArray> fuzzArgument(QByteArray argument) {
    argument.replace('/', "").replace('\0', "");
    if (argument.startsWith("--")) {
        const QByteArray name = argument.mid(2).split('=').front();
        if (name == "help" || name == "version" || name == "h" || name == "v") return std::nullopt;
    } else if (argument.startsWith('-')) {
        const qsizetype equals = argument.indexOf('=');
        QByteArray shorts = argument.left(equals < 0 ? argument.size() : equals);
        shorts.replace('h', "").replace('v', "");
        argument = shorts + (equals < 0 ? QByteArray() : argument.mid(equals));
    }
    return argument;
}

// Runs `command` on the arguments of the input in the folder, `inputs` having written the
// program's valid files there first.
inline void fuzzCommandLine(const std::uint8_t* data, std::size_t size, const char* program,
                            int (*command)(int, char**), void (*inputs)(const FuzzFolder& folder)) {
    static const FuzzFolder folder;
    folder.clear();
    inputs(folder);
    // libFuzzer reads its corpus by relative paths as it goes: the folder is left after the run.
    const QString start = QDir::currentPath();
    if (!QDir::setCurrent(folder.root())) std::abort();
    std::vector<QByteArray> arguments{program};
    for (const QByteArray& line :
         QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\n'))
        if (auto argument = fuzzArgument(line)) arguments.push_back(*argument);
    if (arguments.size() > 64) arguments.resize(64);
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto before = folder.contents();
    const int status = command(static_cast<int>(arguments.size()), argv.data());
    if (status != platform::cli::Success && status != platform::cli::Refused &&
        status != platform::cli::Usage)
        std::abort();
    if (QDir::current().canonicalPath() != QDir(folder.root()).canonicalPath()) std::abort();
    QDir::setCurrent(start);
    if (status == platform::cli::Usage && folder.contents() != before) std::abort();
}

} // namespace fuzzing
