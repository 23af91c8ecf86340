#include "listing_beside.h"

#include "platform/file_io.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/palette_basic.h"

#include <QDir>
#include <QFileInfo>

namespace cpc::ui {

std::optional<std::string> paletteListingBeside(const QString& path, const QStringList& others) {
    const QFileInfo file(path);
    const QStringList present = file.dir().entryList(QDir::Files);
    const QStringList wanted = QStringList{file.completeBaseName() + ".bas"} + others;
    for (const QString& listing : wanted)
        for (const QString& name : present) {
            if (name.compare(listing, Qt::CaseInsensitive) != 0) continue;
            // A BASIC listing is small: what lies past 64 KB is not read.
            const auto bytes = platform::readFileStart(file.dir().filePath(name), 1 << 16);
            if (!bytes) continue;
            std::string text = disc::asciiText(*bytes);
            if (inksOfListing(text, Default_Inks)) return text;
        }
    return std::nullopt;
}

std::optional<Palette> inksOfListingBeside(const QString& path, const QStringList& others,
                                           const Palette& start) {
    const auto listing = paletteListingBeside(path, others);
    if (!listing) return std::nullopt;
    return inksOfListing(*listing, start);
}

} // namespace cpc::ui
