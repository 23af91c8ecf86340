#include "full_screen_input.h"

#include "picture_input.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "prismut/model/overscan_screen.h"
#include "prismut/model/snapshot.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/palette_basic.h"
#include "shared/ui/listing_beside.h"

#include <QFileInfo>

namespace prism::ui {

namespace {

QString snapshotFaultText(SnapshotFault fault) {
    switch (fault) {
    case SnapshotFault::NotASnapshot:
        return "ce n'est pas un instantané CPC de 64 Ko (« MV - SNA », un en-tête de 256 octets "
               "puis la mémoire)";
    case SnapshotFault::NoMemoryDump:
        return "sa mémoire est rangée en blocs compressés, que prismut ne lit pas";
    case SnapshotFault::ModeThree:
        return "il montre un écran en mode 3, que prismut ne convertit pas";
    case SnapshotFault::OtherScreen:
        return "son écran (les registres du CRTC) n'est ni l'écran standard ni le plein écran";
    }
    return {};
}

ScreenPicture shown(ScreenMode mode, ScreenLayout layout, const cpc::Palette& inks, PenPicture pens,
                    const std::optional<cpc::PlusPalette>& plusInks = {}) {
    const ConversionResult result{mode, inks, mode.pens(), std::move(pens), layout, plusInks};
    return {convertedPicture(result), mode, layout};
}

} // namespace

FullScreenRead readFullScreenOrSnapshot(QWidget* parent, platform::Desktop& desktop,
                                        const OpenedFile& file, std::optional<ScreenMode> mode,
                                        ScreenPicture& read) {
    if (!file.bytes) return FullScreenRead::Neither;
    const QString& path = file.path;
    const auto bytes = file.start(Snapshot_Size);
    const bool snapshotNamed = QFileInfo(path).suffix().compare("sna", Qt::CaseInsensitive) == 0;
    if (snapshotNamed ||
        (bytes.size() >= 8 && std::equal(bytes.begin(), bytes.begin() + 8, "MV - SNA"))) {
        const auto snapshot = readSnapshot(bytes);
        if (const auto* fault = std::get_if<SnapshotFault>(&snapshot)) {
            desktop.showMessage(
                parent, "Ouvrir une image",
                QString("Impossible de lire cet instantané : %1.").arg(snapshotFaultText(*fault)),
                platform::MessageIcon::Critical);
            return FullScreenRead::Refused;
        }
        const auto& picture = std::get<SnapshotPicture>(snapshot);
        read = shown(picture.mode, picture.layout, picture.inks, picture.picture, picture.plusInks);
        return FullScreenRead::Read;
    }
    if (refusedForItsDamagedHeader(parent, desktop, bytes, Overscan_Size))
        return FullScreenRead::Refused;
    const auto header = cpc::readAmsdosHeader(bytes);
    if (!header || header->loadAddress != Overscan_Start || header->length != Overscan_Size ||
        bytes.size() != 128 + Overscan_Size)
        return FullScreenRead::Neither;
    const auto listing =
        cpc::ui::paletteListingBeside(path, {"SCRPAL.BAS", "LOADER.BAS", "PALETTE.BAS"});
    if (listing)
        if (const auto listed = cpc::modeOfListing(*listing)) mode = ScreenMode(*listed);
    if (!mode) {
        const auto asked = askScreenMode(parent, desktop);
        if (!asked) return FullScreenRead::ModeUnknown;
        mode = ScreenMode(*asked);
    }
    const cpc::Palette inks =
        listing ? cpc::inksOfListing(*listing, cpc::Default_Inks).value_or(cpc::Default_Inks)
                : cpc::Default_Inks;
    read = shown(*mode, ScreenLayout::Overscan, inks,
                 pictureOfOverscanMemory(std::span<const std::uint8_t, Overscan_Size>(
                                             bytes.data() + 128, Overscan_Size),
                                         *mode));
    return FullScreenRead::Read;
}

} // namespace prism::ui
