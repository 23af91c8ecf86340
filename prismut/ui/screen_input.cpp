#include "screen_input.h"

#include "conversion_output.h"
#include "picture_input.h"
#include "platform/data_files.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "prismut/model/plus_loader.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/screen_header.h"
#include "prismut/model/screen_loader.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/palette_basic.h"
#include "shared/model/picture_header.h"
#include "shared/model/zx0.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/listing_beside.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace prism::ui {

using cpc::PictureFormat;
using cpc::PictureHeader;
using cpc::readPictureHeader;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The screen export's palette listing and loader, then the name the palette window and older
// exports gave the palette.
const QStringList Palette_Listings = {"SCRPAL.BAS", "LOADER.BAS", "PALETTE.BAS"};

const QString Not_A_Packed_Screen_Text =
    "Ce fichier n'est ni un écran CPC de 16 Ko ni un écran compressé en ZX0 : il n'a pas été lu.";

// Screen memory out of a file's data: 16 KB, or on a disc up to a record more.
std::optional<std::span<const std::uint8_t, Screen_Memory_Size>> screenOf(const Bytes& data) {
    if (data.size() < Screen_Memory_Size || data.size() >= Screen_Memory_Size + 128)
        return std::nullopt;
    return std::span<const std::uint8_t, Screen_Memory_Size>(data.data(), Screen_Memory_Size);
}

// A picture file of screen size: a header of ours that a decoder takes, or a format Qt alone reads.
bool isPicture(const QString& path, std::span<const std::uint8_t> bytes) {
    const PictureHeader header = readPictureHeader(bytes);
    if (header.format != PictureFormat::Other) return header.readable;
    // Asked of the bytes already read, never of the file again (it may be another by now); the
    // name's suffix still hints at the format, as it would for the file.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, QFileInfo(path).suffix().toLatin1()).canRead();
}

} // namespace

bool refusedForItsDamagedHeader(QWidget* parent, platform::Desktop& desktop,
                                std::span<const std::uint8_t> file, std::size_t dataSize) {
    if (file.size() != Header_Size + dataSize || !cpc::hasDamagedHeader(file)) return false;
    desktop.showMessage(parent, {},
                        "L'en-tête de cet écran est abîmé (sa somme de contrôle est fausse) : le "
                        "CPC ne le chargerait pas comme un écran.",
                        platform::MessageIcon::Critical);
    return true;
}

std::optional<ScreenMemory> readScreenMemory(QWidget* parent, platform::Desktop& desktop,
                                             const OpenedFile& file) {
    using cpc::disc::DiscFile;
    const QString& path = file.path;
    if (!cpc::ui::isDiscImage(path)) {
        if (!file.bytes) return std::nullopt;
        const auto bytes = file.start(Screen_Memory_Size + 129);
        if (refusedForItsDamagedHeader(parent, desktop, bytes, Screen_Memory_Size))
            return ScreenMemory{};
        Bytes data = cpc::disc::fileData(bytes);
        const bool headed = cpc::readAmsdosHeader(bytes).has_value();
        if (!headed && isPicture(path, bytes)) return std::nullopt;
        // A loose file is the screen exactly, or packed in ZX0: of another size, it is tried as
        // one, unpacked into a screen's 16 KB at most.
        if (data.size() != Screen_Memory_Size) {
            const auto unpacked = cpc::zx0Unpack(data, Screen_Memory_Size);
            if (!unpacked || unpacked->size() != Screen_Memory_Size) {
                if (!headed) return std::nullopt;
                desktop.showMessage(parent, {}, Not_A_Packed_Screen_Text,
                                    platform::MessageIcon::Critical);
                return ScreenMemory{};
            }
            data = *unpacked;
        }
        return ScreenMemory{data, cpc::ui::paletteListingBeside(path, Palette_Listings)};
    }
    const QString noScreen = "Cette disquette ne contient pas d'écran CPC (un fichier de 16 Ko).";
    // The first file of a screen's size whose data is a screen: one before it may be a
    // program of that size, or a screen whose header is broken.
    std::string screenName;
    const auto records = cpc::ui::readFromDisc(
        parent, desktop, path,
        [](const DiscFile& file) { return file.records == 128 || file.records == 129; }, noScreen,
        platform::Language::French,
        [&](const DiscFile& file, std::span<const std::uint8_t> records) {
            if (!screenOf(cpc::disc::fileData(records))) return false;
            screenName = file.name.text();
            return true;
        });
    if (!records) return ScreenMemory{};
    Bytes data = cpc::disc::fileData(*records);
    data.resize(Screen_Memory_Size);
    // The listings an export of the screen under its own name wrote, then the default ones.
    const auto named =
        cpc::disc::exportNames(screenName.substr(0, screenName.find('.')), Screen_Disc_Names);
    const auto fileNamed = [&](const std::string& name) {
        return cpc::ui::readFromDisc(
            parent, desktop, path, [&](const DiscFile& file) { return file.name.text() == name; },
            {}, platform::Language::French);
    };
    // A Plus disc of ours: the routine gives the colours, its loader the mode.
    const auto plusNamed =
        cpc::disc::exportNames(screenName.substr(0, screenName.find('.')), Plus_Disc_Names);
    for (const std::string& routineName : {plusNamed.routine, Plus_Disc_Names.routine}) {
        const auto routine = fileNamed(routineName);
        if (!routine) continue;
        if (const auto inks = plusPaletteOfRoutine(cpc::disc::fileData(*routine))) {
            for (const std::string& loaderName : {plusNamed.listing, Plus_Disc_Names.listing})
                if (const auto loader = fileNamed(loaderName))
                    return ScreenMemory{data, cpc::disc::asciiText(*loader), inks};
            return ScreenMemory{data, std::nullopt, inks};
        }
    }
    QStringList wanted{QString::fromStdString(named.palette),
                       QString::fromStdString(named.listing)};
    wanted += Palette_Listings;
    for (const QString& name : wanted) {
        const auto listing = fileNamed(name.toStdString());
        if (!listing) continue;
        const std::string text = cpc::disc::asciiText(*listing);
        if (cpc::inksOfListing(text, cpc::Default_Inks)) return ScreenMemory{data, text};
    }
    return ScreenMemory{data, std::nullopt};
}

ScreenPicture screenPicture(const ScreenMemory& screen, ScreenMode mode) {
    const cpc::Palette inks =
        screen.listing
            ? cpc::inksOfListing(*screen.listing, cpc::Default_Inks).value_or(cpc::Default_Inks)
            : cpc::Default_Inks;
    const ConversionResult result{
        mode,
        inks,
        mode.pens(),
        pictureOfScreenMemory(std::span<const std::uint8_t, Screen_Memory_Size>(
                                  screen.memory.data(), Screen_Memory_Size),
                              mode),
        ScreenLayout::Standard,
        screen.plusInks};
    return {convertedPicture(result), mode};
}

std::optional<ScreenPicture> readScreenPicture(QWidget* parent, platform::Desktop& desktop,
                                               const OpenedFile& file) {
    const auto screen = readScreenMemory(parent, desktop, file);
    if (!screen) return std::nullopt;
    if (screen->memory.empty()) return ScreenPicture{};
    std::optional<int> mode = screen->listing ? cpc::modeOfListing(*screen->listing) : std::nullopt;
    if (!mode) mode = askScreenMode(parent, desktop);
    if (!mode) return ScreenPicture{};
    return screenPicture(*screen, ScreenMode(*mode));
}

std::optional<int> askScreenMode(QWidget* parent, platform::Desktop& desktop) {
    QStringList modes;
    for (const ModeItem& item : Mode_Items)
        modes << QString::fromUtf8(item.text);
    return desktop.askChoice(parent, "Mode de l'écran",
                             "Aucune liste BASIC ne dit dans quel mode cet écran a été fait. "
                             "Dans quel mode faut-il le lire ?",
                             modes);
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
