#include "dsk_container.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace cpc::disc {

namespace {

// The Disk-Info block that opens both containers, and the Track-Info block before each track.
constexpr std::size_t Info_Size = 256;
constexpr std::string_view Standard_Signature = "MV - CPC"; // all that identifies CPCEMU's kind
constexpr std::string_view Standard_Header = "MV - CPCEMU Disk-File\r\nDisk-Info\r\n";
constexpr std::string_view Extended_Header = "EXTENDED CPC DSK File\r\nDisk-Info\r\n";
constexpr std::string_view Track_Header = "Track-Info\r\n";
constexpr std::string_view Creator = "CPC ARTWORK";

// Disk-Info fields.
constexpr std::size_t Creator_At = 0x22, Tracks_At = 0x30, Sides_At = 0x31, Track_Size_At = 0x32,
                      Track_Sizes_At = 0x34;
// Track-Info fields, and the 8 bytes of each sector there (C H R N ST1 ST2, then the extended
// image's stored length).
constexpr std::size_t Track_At = 0x10, Side_At = 0x11, Size_Code_At = 0x14, Sector_Count_At = 0x15,
                      Sector_List_At = 0x18, Sector_Info_Size = 8;
constexpr std::size_t Max_Sectors = (Info_Size - Sector_List_At) / Sector_Info_Size; // 29
// 128 << 7 is a 16 KB sector, already more than a track holds; a larger code sizes nothing.
constexpr std::uint8_t Max_Size_Code = 7;
constexpr std::uint8_t Data_Size_Code = 2; // 512 bytes
// The ST1 bits of a data error (5), a missing ID address mark (0) and no data (2), and the ST2
// bits of a data field's CRC error (5) and its missing address mark (0): the FDC gave AMSDOS no
// sound sector. Other bits (the end of cylinder, with which every read of a CPC ends) are no fault.
constexpr std::uint8_t St1_Data_Faults = 0x25, St2_Data_Faults = 0x21;
// What a sector written anew no longer has: a data field read with a CRC error (ST1 and ST2 bit
// 5) or not found (ST2 bit 0). A fault of the sector's ID stays, since the drive finds no more.
constexpr std::uint8_t St1_Data_Error = 0x20, St2_Data_Errors = 0x21;
constexpr int Directory_Sectors = Directory_Blocks * Block_Size / Sector_Size;

// The Track-Info fields of a DATA track as they have always been written: the data rate and
// recording mode bytes (single or double density, MFM), N = 2, 9 sectors, gap &52, filler &E5.
constexpr std::uint8_t Data_Track_Fields[] = {0x01, 0x02,      Data_Size_Code, Sectors_Per_Track,
                                              0x52, Free_Entry};
constexpr std::size_t Data_Track_Size = Info_Size + Sectors_Per_Track * Sector_Size;

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
    return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

std::size_t littleEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

std::string hexByte(int value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    return {'&', Digits[value >> 4], Digits[value & 15]};
}

// The sectors of the track whose Track-Info opens `track` (its declared size, inside the image),
// at `offset` in the image; nothing when one does not fit.
std::optional<std::vector<SectorPlace>> sectorsOfTrack(std::span<const std::uint8_t> track,
                                                       std::size_t offset, bool extended) {
    if (track.size() < Info_Size || !startsWith(track, Track_Header)) return std::nullopt;
    const std::size_t count = track[Sector_Count_At];
    const std::uint8_t trackSizeCode = track[Size_Code_At];
    if (count > Max_Sectors || (!extended && trackSizeCode > Max_Size_Code)) return std::nullopt;
    std::vector<SectorPlace> sectors;
    std::size_t at = Info_Size;
    for (std::size_t s = 0; s < count; ++s) {
        const std::size_t info = Sector_List_At + s * Sector_Info_Size;
        // A standard image gives every sector the track's size; an extended one says each.
        const std::size_t length =
            extended ? littleEndian16(track, info + 6) : std::size_t{128} << trackSizeCode;
        if (length > track.size() - at) return std::nullopt;
        sectors.push_back({track[info], track[info + 1], track[info + 2], track[info + 3],
                           track[info + 4], track[info + 5], offset + at, length,
                           offset + info + 4});
        at += length;
    }
    return sectors;
}

// What AMSDOS says when the FDC cannot read a sector. It asks for the sector of track t by its
// whole ID (C = t, H = 0 on the CPC's single-sided drive, R, N = 2): a sector of another C or H is
// never found, and a data error stops the read.
ImageError readFail(int track, int id) {
    return {ImageFault::ReadFail, "Drive A: read fail", track, id};
}

} // namespace

ImageError notAnImage() {
    return {ImageFault::NotAnImage, "not a disc image this program can read"};
}

std::variant<ImageLayout, ImageError> checkedImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Info_Size || bytes.size() > Max_Image_Bytes) return notAnImage();
    const bool extended = startsWith(bytes, Extended_Header);
    if (!extended && !startsWith(bytes, Standard_Signature)) return notAnImage();
    ImageLayout layout{extended, bytes[Tracks_At], bytes[Sides_At], {}};
    if (layout.sides != 1 && layout.sides != 2) return notAnImage();
    const std::size_t count = static_cast<std::size_t>(layout.tracks) * layout.sides;
    if (extended && Track_Sizes_At + count > Info_Size) return notAnImage();
    std::size_t offset = Info_Size;
    for (std::size_t t = 0; t < count; ++t) {
        const std::size_t size =
            extended ? bytes[Track_Sizes_At + t] * Info_Size : littleEndian16(bytes, Track_Size_At);
        if (size > bytes.size() - offset) return notAnImage();
        // An extended image's unformatted track has no Track-Info; a standard one's always has.
        if (extended && size == 0) {
            layout.trackSectors.emplace_back();
            continue;
        }
        auto sectors = sectorsOfTrack(bytes.subspan(offset, size), offset, extended);
        if (!sectors) return notAnImage();
        layout.trackSectors.push_back(std::move(*sectors));
        offset += size;
    }
    return layout;
}

std::variant<std::vector<DataSectorPlace>, ImageError> dataSectors(const ImageLayout& layout) {
    std::vector<DataSectorPlace> places;
    for (int track = 0; track < Tracks; ++track) {
        if (track >= layout.tracks)
            return ImageError{ImageFault::NotDataFormat,
                              "the disc has " + std::to_string(layout.tracks) + " tracks"};
        const auto& sectors = layout.trackSectors[static_cast<std::size_t>(track) * layout.sides];
        for (int id = First_Sector_Id; id < First_Sector_Id + Sectors_Per_Track; ++id) {
            const auto numbered = [&](const SectorPlace& s) {
                return s.id == id && s.sizeCode == Data_Size_Code;
            };
            // The FDC reads the first sector whose whole ID matches what it was asked for.
            const auto found = std::find_if(sectors.begin(), sectors.end(), [&](const auto& s) {
                return numbered(s) && s.cylinder == track && s.head == 0;
            });
            if (found == sectors.end() && std::any_of(sectors.begin(), sectors.end(), numbered))
                return readFail(track, id);
            if (found == sectors.end() || found->length < Sector_Size)
                return ImageError{ImageFault::NotDataFormat, "track " + std::to_string(track) +
                                                                 " has no sector " + hexByte(id) +
                                                                 " of 512 bytes"};
            // Only an extended image records the status the FDC gave when the disc was read.
            if (layout.extended && static_cast<int>(places.size()) < Directory_Sectors &&
                ((found->st1 & St1_Data_Faults) || (found->st2 & St2_Data_Faults)))
                return readFail(track, id);
            // Only an extended image keeps copies; a standard one's larger slot is one sector.
            const bool copies = layout.extended && found->length % Sector_Size == 0;
            places.push_back({found->offset, copies ? found->length / Sector_Size : 1,
                              layout.extended ? std::optional(found->statusAt) : std::nullopt});
        }
    }
    return places;
}

std::variant<DataDisc, ImageError> dataDiscOf(std::span<const std::uint8_t> bytes,
                                              const ImageLayout& layout) {
    const auto places = dataSectors(layout);
    if (const auto* error = std::get_if<ImageError>(&places)) return *error;
    std::vector<std::uint8_t> sectors;
    sectors.reserve(static_cast<std::size_t>(Tracks) * Sectors_Per_Track * Sector_Size);
    for (const DataSectorPlace& place : std::get<std::vector<DataSectorPlace>>(places)) {
        const auto sector = bytes.subspan(place.offset, Sector_Size);
        sectors.insert(sectors.end(), sector.begin(), sector.end());
    }
    return *DataDisc::fromSectors(std::move(sectors));
}

std::variant<std::vector<std::uint8_t>, ImageError>
patchedImage(std::span<const std::uint8_t> bytes, const ImageLayout& layout, const DataDisc& disc) {
    const auto places = dataSectors(layout);
    if (const auto* error = std::get_if<ImageError>(&places)) return *error;
    std::vector<std::uint8_t> patched(bytes.begin(), bytes.end());
    const auto& list = std::get<std::vector<DataSectorPlace>>(places);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto sector = disc.sector(static_cast<int>(i / Sectors_Per_Track),
                                        static_cast<int>(i % Sectors_Per_Track));
        // A sector the disc does not change is not written: a weak one (a file's copy
        // protection) keeps every copy. Writing a weak sector on a real disc leaves it reading
        // the same every time: so every copy of one written gets the new data.
        if (std::equal(sector.begin(), sector.end(),
                       patched.begin() + static_cast<std::ptrdiff_t>(list[i].offset)))
            continue;
        for (std::size_t copy = 0; copy < list[i].copies; ++copy)
            std::copy(sector.begin(), sector.end(),
                      patched.begin() +
                          static_cast<std::ptrdiff_t>(list[i].offset + copy * Sector_Size));
        if (const auto status = list[i].statusAt) {
            patched[*status] &= ~St1_Data_Error;
            patched[*status + 1] &= ~St2_Data_Errors;
        }
    }
    return patched;
}

std::vector<std::uint8_t> newImageBytes(const DataDisc& disc) {
    std::vector<std::uint8_t> bytes(Info_Size + Tracks * Data_Track_Size, 0);
    std::copy(Standard_Header.begin(), Standard_Header.end(), bytes.begin());
    std::copy(Creator.begin(), Creator.end(), bytes.begin() + Creator_At);
    bytes[Tracks_At] = Tracks;
    bytes[Sides_At] = 1;
    bytes[Track_Size_At] = Data_Track_Size & 0xFF;
    bytes[Track_Size_At + 1] = Data_Track_Size >> 8;
    for (int track = 0; track < Tracks; ++track) {
        const auto info = bytes.begin() + Info_Size + track * Data_Track_Size;
        std::copy(Track_Header.begin(), Track_Header.end(), info);
        info[Track_At] = static_cast<std::uint8_t>(track);
        info[Side_At] = 0;
        std::copy(std::begin(Data_Track_Fields), std::end(Data_Track_Fields), info + Track_At + 2);
        for (int s = 0; s < Sectors_Per_Track; ++s) {
            const auto entry = info + Sector_List_At + s * Sector_Info_Size;
            entry[0] = static_cast<std::uint8_t>(track);
            entry[2] = static_cast<std::uint8_t>(First_Sector_Id + s);
            entry[3] = Data_Size_Code;
            const auto sector = disc.sector(track, s);
            std::copy(sector.begin(), sector.end(), info + Info_Size + s * Sector_Size);
        }
    }
    return bytes;
}

} // namespace cpc::disc
