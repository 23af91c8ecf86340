#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::testing {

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
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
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
