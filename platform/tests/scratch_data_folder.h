#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace platform::testing {

// The user's data folder (where recovery copies go) for a run of tests, benchmarks or a fuzzer:
// empty at the start and gone with the run, so that a developer's own data is never touched.
class ScratchDataFolder {
public:
    ScratchDataFolder() { qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.path())); }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

} // namespace platform::testing
