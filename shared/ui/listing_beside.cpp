#include "listing_beside.h"

#include "platform/file_io.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/palette_basic.h"

#include <QDir>
#include <QFileInfo>

namespace cpc::ui {

std::optional<Palette> inksOfListingBeside(const QString& path, const QStringList& others,
                                           const Palette& start) {
    const QFileInfo file(path);
    const QStringList present = file.dir().entryList(QDir::Files);
    const QStringList wanted = QStringList{file.completeBaseName() + ".bas"} + others;
    for (const QString& listing : wanted)
        for (const QString& name : present) {
            if (name.compare(listing, Qt::CaseInsensitive) != 0) continue;
            // A BASIC listing is small: what lies past 64 KB is not read.
            const auto bytes = platform::readFileStart(file.dir().filePath(name), 1 << 16);
            if (!bytes) continue;
            if (auto inks = inksOfListing(disc::asciiText(*bytes), start)) return inks;
        }
    return std::nullopt;
}

} // namespace cpc::ui
