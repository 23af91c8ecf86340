#pragma once

#include "platform/file_io.h"
#include "shared/tests/shell_output.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace cpc::testing {

// How cpmtools, a reader of CP/M discs apart from ours, sees a DATA disc image: its listing, in
// which cpmls names the files in lower case, and the records of one file of user 0 as cpmcp
// copies them out, through the file `scratch`.
inline std::string cpmListing(const QString& image) {
    return shellOutput("cpmls -f cpcdata -T dsk " + image.toStdString());
}
inline std::vector<std::uint8_t> cpmRecords(const QString& image, const std::string& name,
                                            const QString& scratch) {
    QFile::remove(scratch);
    shellOutput("cpmcp -f cpcdata -T dsk " + image.toStdString() + " 0:" + name + " " +
                scratch.toStdString());
    return platform::readFileStart(scratch, 1 << 20).value_or(std::vector<std::uint8_t>{});
}

} // namespace cpc::testing
