#pragma once

#include <QString>

namespace platform {

// Where a data file that travels with a program lies: the start directory first, then beside
// the executable, then the program's folder of the installed data. When none holds it, the
// path in the start directory, so that what reads it reports it missing there.
QString dataFilePath(const QString& name, const QString& startDirectory);

} // namespace platform
