#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform::testing {

// What a build script runs a program without: a display of any kind.
inline constexpr const char* Display_Variables[] = {"DISPLAY", "WAYLAND_DISPLAY",
                                                    "QT_QPA_PLATFORM"};

// A program's words and this process's environment less the display, as execve and posix_spawn
// take them, for a test that starts the child itself (to measure it).
class ScriptCommand {
public:
    explicit ScriptCommand(std::vector<std::string> words) : words_(std::move(words)) {
        for (std::string& word : words_)
            argv_.push_back(word.data());
        argv_.push_back(nullptr);
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            bool display = false;
            for (const char* name : Display_Variables)
                display |= text.starts_with(std::string(name) + "=");
            if (!display) environment_.push_back(*variable);
        }
        environment_.push_back(nullptr);
    }
    // The pointers point into the words: the command stays where it was made.
    ScriptCommand(const ScriptCommand&) = delete;
    ScriptCommand& operator=(const ScriptCommand&) = delete;

    char* const* argv() const { return argv_.data(); }
    char* const* environment() const { return environment_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_, environment_;
};

struct ProgramRun {
    int status;
    QString out;
    QString err;
};

// Runs a built program as a build script would: in `folder`, with no display of any kind;
// `inChild` runs in the new process before the program starts (a limit to set).
inline ProgramRun runProgram(const QString& program, const QStringList& arguments,
                             const QString& folder, const std::function<void()>& inChild = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : Display_Variables)
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (inChild) process.setChildProcessModifier(inChild);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace platform::testing
