#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform::testing {

// /dev/null (minor 3) or /dev/full (minor 7) to write into. Root gets a node of its own in
// `folder`, so that a writer that replaces devices harms no device of the system; anyone else
// gets the system's, which he could not replace.
inline QString memoryDevice(const QTemporaryDir& folder, const QString& name, unsigned minor) {
    const QString own = folder.filePath(name);
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0)
        return own;
    return "/dev/" + name;
}

} // namespace platform::testing
