#pragma once

#include "platform/recovery.h"

#include <QDir>
#include <QFile>

namespace platform::testing {

// The one recovery copy a running window keeps, copied as a killed program would have left it:
// under another name, no one holding its lock. Empty when there is not exactly one.
inline QString copyLeftBehind() {
    const QDir folder(recoveryFolder());
    const QStringList copies = folder.entryList({"*.recovery"}, QDir::Files);
    const QString left = folder.filePath("left-behind.recovery");
    if (copies.size() != 1 || !QFile::copy(folder.filePath(copies[0]), left)) return {};
    return left;
}

} // namespace platform::testing
