#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString dataFilePath(const QString& name, const QString& startDirectory) {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString installedFolder = QDir(executableFolder)
                                        .filePath(QStringLiteral(SUITE_DATA_FROM_BINDIR "/") +
                                                  QCoreApplication::applicationName());
    for (const QString& folder : {startDirectory, executableFolder, installedFolder}) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return QDir(startDirectory).filePath(name);
}

} // namespace platform
