#include "amsdos_disc.h"

#include "shared/model/amsdos_header.h"
#include "shared/model/palette_basic.h"

#include <algorithm>
#include <cctype>

namespace cpc::disc {

namespace {

constexpr int Entry_Size = 32;
constexpr int Pointers_Per_Entry = 16;
constexpr int Disc_Bytes = Blocks * Block_Size;
constexpr std::uint8_t Ascii_End = 0x1A;

// CP/M Plus: the label's entry, and the SFCB that ends each record of four entries with the stamps
// of the three before it (10 bytes each: creation or access, update, password mode, a spare).
constexpr std::uint8_t Label_User = 0x20;
constexpr std::uint8_t Stamps_User = 0x21;
constexpr int Entries_Per_Record = 4;
constexpr int Stamps_Slot = Entries_Per_Record - 1;
constexpr int Stamp_Field_Size = 10;
constexpr int Stamp_Size = 4;
// The label's data byte: which stamps CP/M Plus keeps.
constexpr std::uint8_t Access_Stamps = 0x40;
constexpr std::uint8_t Update_Stamps = 0x20;
constexpr std::uint8_t Create_Stamps = 0x10;

// One 32-byte directory entry: user, name, extension, extent low, two reserved bytes, extent
// high, record count, 16 block numbers. A view into the disc, to read or to change.
template <typename Byte> struct EntryView {
    std::span<Byte, Entry_Size> bytes;
    int index; // its place in the directory, 0..63

    int user() const { return bytes[0]; }
    AmsdosName name() const {
        AmsdosName n{};
        // The top bits of the name carry attributes (read-only, system, archived).
        for (int i = 0; i < 8; ++i)
            n.name[i] = static_cast<char>(bytes[1 + i] & 0x7F);
        for (int i = 0; i < 3; ++i)
            n.extension[i] = static_cast<char>(bytes[9 + i] & 0x7F);
        return n;
    }
    bool readOnly() const { return bytes[9] & 0x80; }
    int extent() const { return (bytes[12] & 0x1F) | bytes[14] << 5; }
    int records() const { return bytes[15]; }
    std::span<Byte, Pointers_Per_Entry> pointers() const {
        return bytes.template subspan<16, Pointers_Per_Entry>();
    }
};
using Entry = EntryView<std::uint8_t>;
using ConstEntry = EntryView<const std::uint8_t>;

template <typename Disc> auto entries(Disc& disc) {
    using Byte = std::remove_reference_t<decltype(disc.block(0)[0])>;
    std::vector<EntryView<Byte>> all;
    for (int b = 0; b < Directory_Blocks; ++b) {
        auto block = disc.block(b);
        for (int i = 0; i < Block_Size / Entry_Size; ++i)
            all.push_back({block.subspan(i * Entry_Size).template first<Entry_Size>(),
                           static_cast<int>(all.size())});
    }
    return all;
}

bool isFile(int user) {
    return user <= 15;
}

// A label, stamps, and on a labelled disc the passwords of CP/M Plus (users 16 to 31) hold no
// blocks: their last 16 bytes are passwords and stamps. Any other entry in use keeps its blocks,
// as CP/M 2.2 and AMSDOS keep those of every entry that is not free.
bool holdsBlocks(int user, bool labelled) {
    if (user == Label_User || user == Stamps_User) return false;
    return isFile(user) || user > 31 || !labelled;
}

// The directory read through, with the block map it gives: each block's user, and the faults.
struct Directory {
    std::vector<DiscFile> files;
    std::array<bool, Blocks> used{};
    int freeEntries = 0;
    bool damaged = false;
    bool stamped = false;      // SFCBs end the records of four entries
    std::uint8_t stamping = 0; // the label's stamp flags; none without a label

    // A stamped disc keeps the last entry of each four for its SFCB, even where one is missing.
    bool takesFiles(int index) const {
        return !stamped || index % Entries_Per_Record != Stamps_Slot;
    }
};

Directory readDirectory(const DataDisc& disc) {
    Directory d;
    const auto all = entries(disc);
    bool labelled = false;
    for (const ConstEntry& e : all) {
        if (e.user() == Label_User && !labelled) {
            labelled = true;
            d.stamping = e.bytes[12] & (Access_Stamps | Update_Stamps | Create_Stamps);
        }
        if (e.user() == Stamps_User && e.index % Entries_Per_Record == Stamps_Slot)
            d.stamped = true;
    }
    for (int b = 0; b < Directory_Blocks; ++b)
        d.used[b] = true;
    for (const ConstEntry& e : all) {
        if (e.user() == Free_Entry) {
            if (d.takesFiles(e.index)) ++d.freeEntries;
            continue;
        }
        if (!holdsBlocks(e.user(), labelled)) continue;
        if (e.records() > Records_Per_Extent) d.damaged = true;
        std::vector<int> blocks;
        for (std::uint8_t pointer : e.pointers()) {
            if (pointer == 0) continue;
            if (pointer < Directory_Blocks || pointer >= Blocks || d.used[pointer])
                d.damaged = true;
            else
                d.used[pointer] = true;
            blocks.push_back(pointer);
        }
        if (!isFile(e.user())) continue;
        const AmsdosName name = e.name();
        auto file = std::find_if(d.files.begin(), d.files.end(), [&](const DiscFile& f) {
            return f.name == name && f.user == e.user();
        });
        if (file == d.files.end()) {
            d.files.push_back({name, e.user(), 0, 0, {}});
            file = d.files.end() - 1;
        }
        // Extents in any order: each adds its records and blocks.
        file->records += e.records();
        ++file->extents;
        file->readOnly = file->readOnly || e.readOnly();
        file->blocks.insert(file->blocks.end(), blocks.begin(), blocks.end());
    }
    return d;
}

// A file's extents of user 0, ordered by extent number.
template <typename Disc> auto extentsOf(Disc& disc, const AmsdosName& name) {
    auto found = entries(disc);
    std::erase_if(found, [&](const auto& e) { return e.user() != 0 || !(e.name() == name); });
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.extent() < b.extent(); });
    return found;
}

// Where the SFCB ending its record keeps an entry's stamps; nothing when that record has none.
std::optional<std::span<std::uint8_t, Stamp_Field_Size>> stampsOf(const std::vector<Entry>& all,
                                                                  int index) {
    const Entry& sfcb = all[index | Stamps_Slot];
    if (index == sfcb.index || sfcb.user() != Stamps_User) return std::nullopt;
    return sfcb.bytes.subspan(1 + index % Entries_Per_Record * Stamp_Field_Size)
        .first<Stamp_Field_Size>();
}

// A stamp as CP/M Plus stores it: the day, low byte first, then hour and minute in BCD.
std::array<std::uint8_t, Stamp_Size> stampBytes(CpmTime time) {
    const auto bcd = [](int n) { return static_cast<std::uint8_t>(n / 10 << 4 | n % 10); };
    return {static_cast<std::uint8_t>(time.day & 0xFF), static_cast<std::uint8_t>(time.day >> 8),
            bcd(time.hour), bcd(time.minute)};
}

// Sets an entry's stamps as the label's flags ask: creation (or access) and update at `now`; with
// no flags, clears them.
void stampEntry(const std::vector<Entry>& all, int index, std::uint8_t stamping, CpmTime now) {
    const auto field = stampsOf(all, index);
    if (!field) return;
    std::fill(field->begin(), field->end(), 0);
    const auto stamp = stampBytes(now);
    if (stamping & (Create_Stamps | Access_Stamps))
        std::copy(stamp.begin(), stamp.end(), field->begin());
    if (stamping & Update_Stamps)
        std::copy(stamp.begin(), stamp.end(), field->begin() + Stamp_Size);
}

// What BASIC can write inside a listing's string and AMSDOS finds: no control character, no quote.
bool isTypeable(char c) {
    static constexpr std::string_view Refused = "<>.,;:=?*[]|/\\ \"";
    return c > 32 && c < 127 && Refused.find(c) == std::string_view::npos;
}

} // namespace

DataDisc DataDisc::blank() {
    DataDisc disc;
    disc.bytes_.assign(Disc_Bytes, Free_Entry);
    return disc;
}

std::optional<DataDisc> DataDisc::fromSectors(std::vector<std::uint8_t> bytes) {
    if (bytes.size() != static_cast<std::size_t>(Disc_Bytes)) return std::nullopt;
    DataDisc disc;
    disc.bytes_ = std::move(bytes);
    return disc;
}

std::span<const std::uint8_t, Sector_Size> DataDisc::sector(int track, int index) const {
    return std::span(bytes_)
        .subspan((track * Sectors_Per_Track + index) * Sector_Size)
        .first<Sector_Size>();
}

std::span<const std::uint8_t, Block_Size> DataDisc::block(int number) const {
    return std::span(bytes_).subspan(number * Block_Size).first<Block_Size>();
}

std::span<std::uint8_t, Block_Size> DataDisc::block(int number) {
    return std::span(bytes_).subspan(number * Block_Size).first<Block_Size>();
}

std::string AmsdosName::text() const {
    const auto trimmed = [](const auto& chars) {
        std::string s(chars.begin(), chars.end());
        return s.substr(0, s.find_last_not_of(' ') + 1);
    };
    const std::string ext = trimmed(extension);
    return trimmed(name) + (ext.empty() ? "" : "." + ext);
}

std::optional<AmsdosName> amsdosName(std::string_view typed) {
    const std::size_t dot = typed.find('.');
    const std::string_view base = typed.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : typed.substr(dot + 1);
    if (amsdosNameFault(typed) != NameFault::None) return std::nullopt;
    AmsdosName name;
    name.name.fill(' ');
    name.extension.fill(' ');
    for (std::size_t i = 0; i < base.size(); ++i)
        name.name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[i])));
    for (std::size_t i = 0; i < ext.size(); ++i)
        name.extension[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(ext[i])));
    return name;
}

namespace {

NameFault partFault(std::string_view part, std::size_t longest) {
    if (part.size() > longest) return NameFault::TooLong;
    return std::all_of(part.begin(), part.end(), isTypeable) ? NameFault::None
                                                             : NameFault::Character;
}

} // namespace

NameFault amsdosNameFault(std::string_view typed) {
    const std::size_t dot = typed.find('.');
    if (dot == std::string_view::npos) return baseNameFault(typed);
    const NameFault base = baseNameFault(typed.substr(0, dot));
    return base != NameFault::None ? base : partFault(typed.substr(dot + 1), 3);
}

NameFault baseNameFault(std::string_view base) {
    return base.empty() ? NameFault::Empty : partFault(base, 8);
}

ExportNames exportNames(std::string_view base, const ExportNames& defaults) {
    if (base.empty()) return defaults;
    std::string upper(base);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string stem = nameStem(base);
    return {upper + ".BIN", upper + ".BAS", stem + "PAL.BAS",
            defaults.routine.empty() ? "" : stem + "OVS.BIN"};
}

std::string nameStem(std::string_view base) {
    std::string stem(base.substr(0, 5));
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return stem;
}

std::variant<std::vector<DiscFile>, DiscFault> listFiles(const DataDisc& disc) {
    Directory d = readDirectory(disc);
    if (d.damaged) return DiscFault::DamagedDirectory;
    return std::move(d.files);
}

std::variant<FreeSpace, DiscFault> freeSpace(const DataDisc& disc) {
    const Directory d = readDirectory(disc);
    if (d.damaged) return DiscFault::DamagedDirectory;
    return FreeSpace{static_cast<int>(std::count(d.used.begin(), d.used.end(), false)),
                     d.freeEntries};
}

std::variant<std::vector<std::uint8_t>, DiscFault> readFile(const DataDisc& disc,
                                                            const AmsdosName& name) {
    if (readDirectory(disc).damaged) return DiscFault::DamagedDirectory;
    const auto extents = extentsOf(disc, name);
    if (extents.empty()) return DiscFault::NoSuchFile;
    std::vector<std::uint8_t> bytes;
    for (const ConstEntry& e : extents) {
        int records = e.records();
        for (std::uint8_t pointer : e.pointers()) {
            if (pointer == 0 || records <= 0) break;
            const auto block = disc.block(pointer);
            const int taken = std::min(records, Block_Size / Record_Size);
            bytes.insert(bytes.end(), block.begin(), block.begin() + taken * Record_Size);
            records -= taken;
        }
    }
    return bytes;
}

std::optional<DiscFault> writeFile(DataDisc& disc, const AmsdosName& name,
                                   std::span<const std::uint8_t> contents, CpmTime now) {
    const Directory before = readDirectory(disc);
    if (before.damaged) return DiscFault::DamagedDirectory;

    // What the replaced file gives back.
    const auto old = extentsOf(disc, name);
    std::array<bool, Blocks> used = before.used;
    for (const Entry& e : old)
        for (std::uint8_t pointer : e.pointers())
            if (pointer != 0) used[pointer] = false;
    const auto freed = static_cast<int>(std::count_if(
        old.begin(), old.end(), [&](const Entry& e) { return before.takesFiles(e.index); }));

    const int records = static_cast<int>((contents.size() + Record_Size - 1) / Record_Size);
    const int blocksNeeded = (records * Record_Size + Block_Size - 1) / Block_Size;
    const int extentsNeeded = std::max(1, (records + Records_Per_Extent - 1) / Records_Per_Extent);
    std::vector<int> freeBlocks;
    for (int b = Directory_Blocks; b < Blocks; ++b)
        if (!used[b]) freeBlocks.push_back(b);
    if (static_cast<int>(freeBlocks.size()) < blocksNeeded) return DiscFault::DiscFull;
    if (before.freeEntries + freed < extentsNeeded) return DiscFault::DirectoryFull;

    const auto all = entries(disc);
    for (const Entry& e : old) {
        e.bytes[0] = Free_Entry;
        stampEntry(all, e.index, 0, {});
    }
    for (int b = 0; b < blocksNeeded; ++b) {
        auto block = disc.block(freeBlocks[b]);
        const std::size_t from = static_cast<std::size_t>(b) * Block_Size;
        const std::size_t taken = std::min<std::size_t>(Block_Size, contents.size() - from);
        std::copy_n(contents.begin() + from, taken, block.begin());
        std::fill(block.begin() + taken, block.end(), Ascii_End);
    }
    int extent = 0, nextBlock = 0;
    for (const Entry& e : all) {
        if (extent == extentsNeeded) break;
        if (e.user() != Free_Entry || !before.takesFiles(e.index)) continue;
        std::fill(e.bytes.begin(), e.bytes.end(), 0);
        std::copy(name.name.begin(), name.name.end(), e.bytes.begin() + 1);
        std::copy(name.extension.begin(), name.extension.end(), e.bytes.begin() + 9);
        e.bytes[12] = static_cast<std::uint8_t>(extent & 0x1F);
        e.bytes[14] = static_cast<std::uint8_t>(extent >> 5);
        e.bytes[15] = static_cast<std::uint8_t>(
            std::min(Records_Per_Extent, records - extent * Records_Per_Extent));
        for (int p = 0; p < Pointers_Per_Entry && nextBlock < blocksNeeded; ++p)
            e.pointers()[p] = static_cast<std::uint8_t>(freeBlocks[nextBlock++]);
        // CP/M Plus reads a file's stamps from its first extent only.
        stampEntry(all, e.index, extent == 0 ? before.stamping : 0, now);
        ++extent;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> binaryFile(const AmsdosName& name, std::uint16_t loadAddress,
                                     std::uint16_t entryAddress,
                                     std::span<const std::uint8_t> data) {
    const std::string_view base(name.name.data(), name.name.size());
    const std::string_view ext(name.extension.data(), name.extension.size());
    const AmsdosHeader header =
        amsdosHeader({base, ext, Amsdos_Binary, loadAddress,
                      static_cast<std::uint16_t>(data.size()), entryAddress});
    std::vector<std::uint8_t> file(header.size() + data.size());
    std::copy(data.begin(), data.end(), std::copy(header.begin(), header.end(), file.begin()));
    return file;
}

std::vector<std::uint8_t> asciiFile(std::string_view text) {
    std::vector<std::uint8_t> file(text.begin(), text.end());
    file.push_back(Ascii_End);
    file.resize((file.size() + Record_Size - 1) / Record_Size * Record_Size, Ascii_End);
    return file;
}

FileForDisc paletteListingFile(const Palette& pens, std::string name) {
    return {std::move(name), asciiFile(paletteBasicListing(pens))};
}

std::vector<std::uint8_t> fileData(std::span<const std::uint8_t> records) {
    if (const auto header = readAmsdosHeader(records)) {
        const std::size_t length =
            std::min<std::size_t>(header->length, records.size() - Amsdos_Header_Size);
        return {records.begin() + Amsdos_Header_Size,
                records.begin() + Amsdos_Header_Size + length};
    }
    return {records.begin(), records.end()};
}

std::string asciiText(std::span<const std::uint8_t> records) {
    const auto end = std::find(records.begin(), records.end(), Ascii_End);
    return {records.begin(), end};
}

} // namespace cpc::disc
