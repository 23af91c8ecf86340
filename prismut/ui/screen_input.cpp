#include "screen_input.h"

#include "platform/data_files.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "prismut/model/picture_header.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/screen_header.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/palette_basic.h"
#include "shared/ui/colors.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/listing_beside.h"

#include <QImageReader>

namespace prism::ui {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The screen export's palette listing, then the name the palette window and older exports gave it.
const QStringList Palette_Listings = {"SCRPAL.BAS", "PALETTE.BAS"};

// Screen memory out of a file's data: 16 KB, or on a disc up to a record more.
std::optional<PenPicture> screenOf(const Bytes& data) {
    if (data.size() < Screen_Memory_Size || data.size() >= Screen_Memory_Size + 128)
        return std::nullopt;
    return pictureOfScreenMemory(
        std::span<const std::uint8_t, Screen_Memory_Size>(data.data(), Screen_Memory_Size));
}

QImage shown(const PenPicture& pens, const cpc::Palette& inks) {
    QImage image(Screen_Width, Screen_Height, QImage::Format_ARGB32);
    for (int i = 0; i < Screen_Pixels; ++i)
        image.setPixelColor(i % Screen_Width, i / Screen_Width,
                            cpc::ui::toQColor(inks[pens[i].number()]));
    return image;
}

cpc::Palette inksOf(const std::optional<Bytes>& listing) {
    if (!listing) return cpc::Default_Inks;
    return cpc::inksOfListing(cpc::disc::asciiText(*listing), cpc::Default_Inks)
        .value_or(cpc::Default_Inks);
}

// A picture file of screen size: a header of ours that a decoder takes, or a format Qt alone reads.
bool isPicture(const QString& path, const Bytes& bytes) {
    const PictureHeader header = readPictureHeader(bytes);
    return header.format == PictureFormat::Other ? QImageReader(path).canRead() : header.readable;
}

} // namespace

std::optional<QImage> readScreenPicture(QWidget* parent, platform::Desktop& desktop,
                                        const QString& path) {
    using cpc::disc::DiscFile;
    if (!cpc::ui::isDiscImage(path)) {
        const auto bytes = platform::readFileStart(path, Screen_Memory_Size + 129);
        if (!bytes) return std::nullopt;
        if (cpc::hasDamagedHeader(*bytes) && bytes->size() == Header_Size + Screen_Memory_Size) {
            desktop.showMessage(parent, {},
                                "L'en-tête de cet écran est abîmé (sa somme de contrôle est "
                                "fausse) : le CPC ne le chargerait pas comme un écran.",
                                platform::MessageIcon::Critical);
            return QImage();
        }
        const Bytes data = cpc::disc::fileData(*bytes);
        // A loose file is the screen exactly.
        if (data.size() != Screen_Memory_Size) return std::nullopt;
        if (!cpc::readAmsdosHeader(*bytes) && isPicture(path, *bytes)) return std::nullopt;
        return shown(*screenOf(data),
                     cpc::ui::inksOfListingBeside(path, Palette_Listings, cpc::Default_Inks)
                         .value_or(cpc::Default_Inks));
    }
    const QString noScreen = "Cette disquette ne contient pas d'écran CPC (un fichier de 16 Ko).";
    const auto records = cpc::ui::readFromDisc(
        parent, desktop, path,
        [](const DiscFile& file) { return file.records == 128 || file.records == 129; }, noScreen,
        platform::Language::French);
    if (!records) return QImage();
    const auto pens = screenOf(cpc::disc::fileData(*records));
    if (!pens) {
        desktop.showMessage(parent, {}, noScreen, platform::MessageIcon::Critical);
        return QImage();
    }
    for (const QString& wanted : Palette_Listings)
        if (const auto listing = cpc::ui::readFromDisc(
                parent, desktop, path,
                [&](const DiscFile& file) { return file.name.text() == wanted.toStdString(); }, {},
                platform::Language::French))
            return shown(*pens, inksOf(listing));
    return shown(*pens, cpc::Default_Inks);
}

ScreenHeaderTemplate readScreenHeader(const QString& startDirectory) {
    const auto bytes =
        platform::readFileStart(platform::dataFilePath("header.hdr", startDirectory), Header_Size);
    if (!bytes || bytes->size() < Header_Size) return {{}, "est introuvable ou trop court"};
    ScreenHeader header;
    std::copy(bytes->begin(), bytes->end(), header.begin());
    switch (screenHeaderFault(header)) {
    case ScreenHeaderFault::Checksum:
        return {{}, "est abîmé (sa somme de contrôle est fausse)"};
    case ScreenHeaderFault::NotAScreen:
        return {{}, "ne décrit pas un écran (un fichier binaire de 16 Ko chargé en &C000)"};
    case ScreenHeaderFault::None:
        break;
    }
    return {header, {}};
}

} // namespace prism::ui
