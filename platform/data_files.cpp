#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString findDataFile(const QString& name, const QString& startDirectory) {
    for (const QString& folder : {startDirectory, QCoreApplication::applicationDirPath()}) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

} // namespace platform
