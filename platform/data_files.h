#pragma once

#include <QString>

namespace platform {

// Where a data file that travels with a program lies: the start directory first, then beside
// the executable. Nothing when it is in neither.
QString findDataFile(const QString& name, const QString& startDirectory);

} // namespace platform
