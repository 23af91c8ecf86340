#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace platform::testing {

struct ProgramRun {
    int status;
    QString out;
    QString err;
};

// Runs a built program as a build script would: in `folder`, with no display of any kind.
inline ProgramRun runProgram(const QString& program, const QStringList& arguments,
                             const QString& folder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace platform::testing
