#pragma once

#include "shared/model/hardware_colors.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cpc::disc {

// HIMEM on a CPC with its disc drive and no other ROM (a 6128's; AMSDOS's workspace above): the
// highest byte a program loaded from a disc may use.
inline constexpr std::uint16_t Disc_Himem = 0xA67B;

// The Amstrad DATA format: 40 tracks of one side, 9 sectors of 512 bytes numbered &C1 to &C9,
// read in that order; 1 KB blocks, the directory in blocks 0 and 1 (64 entries of 32 bytes),
// so 178 blocks for files. A CP/M Plus disc may also hold a label and, in the last entry of every
// four, the date stamps of the three before it: such entries stay where they are, and only 48
// entries then take files.
inline constexpr int Tracks = 40;
inline constexpr int Sectors_Per_Track = 9;
inline constexpr int Sector_Size = 512;
inline constexpr int First_Sector_Id = 0xC1;
inline constexpr int Block_Size = 1024;
inline constexpr int Blocks = Tracks * Sectors_Per_Track * Sector_Size / Block_Size; // 180
inline constexpr int Directory_Blocks = 2;
inline constexpr int Directory_Entries = 64;
inline constexpr int Record_Size = 128;
inline constexpr int Records_Per_Extent = 128; // 16 blocks of 1 KB
inline constexpr std::uint8_t Free_Entry = 0xE5;

// The sectors of a DATA disc, as an image holds them: track by track, sector &C1 first.
class DataDisc {
public:
    // A freshly formatted disc: every byte &E5, an empty directory.
    static DataDisc blank();
    // The sectors read off an image, in order; nothing when there are not 360 of 512 bytes.
    static std::optional<DataDisc> fromSectors(std::vector<std::uint8_t> bytes);

    std::span<const std::uint8_t, Sector_Size> sector(int track, int index) const;
    std::span<const std::uint8_t, Block_Size> block(int number) const;
    std::span<std::uint8_t, Block_Size> block(int number);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A file name as AMSDOS keeps it: 8 characters and 3 of extension, upper case, blank-padded.
struct AmsdosName {
    std::array<char, 8> name;
    std::array<char, 3> extension;

    std::string text() const; // "SPRITE.BIN"
    friend bool operator==(const AmsdosName&, const AmsdosName&) = default;
};

// The name a CPC user would type, upper-cased; nothing when the CPC could not take it (empty,
// too long, a blank, a control character, a byte past &7E, one of < > . , ; : = ? * [ ] | / \ or
// the quote, which would end the string of a listing's LOAD"NAME").
std::optional<AmsdosName> amsdosName(std::string_view typed);

// Why the CPC could not take a typed name; None when it can.
enum class NameFault { None, Empty, TooLong, Character };
NameFault amsdosNameFault(std::string_view typed);
// The same for the base of names, which has no extension: a dot is a character refused.
NameFault baseNameFault(std::string_view base);

// The names of one export's files on a disc: its binary, its BASIC listing, its palette listing
// and, for an export that has one (empty otherwise), the machine-code routine the listing calls.
struct ExportNames {
    std::string binary, listing, palette, routine = {};
};
// The names from `base` (a base that baseNameFault takes, upper-cased): BASE.BIN, BASE.BAS, and
// for the palette the first five characters of BASE then PAL, as .BAS (GAME: GAMEPAL.BAS), for
// a routine the same five then OVS.BIN; the defaults when `base` is empty.
ExportNames exportNames(std::string_view base, const ExportNames& defaults);
// The first five characters of `base`, upper-cased: the stem that leaves a three-letter suffix
// room in the eight of a name (GAMES: GAMESPAL).
std::string nameStem(std::string_view base);

enum class DiscFault {
    DamagedDirectory, // a block out of the disc or used twice, a record count past 128
    DiscFull,         // not enough free blocks
    DirectoryFull,    // not enough free directory entries
    NoSuchFile,
};

struct DiscFile {
    AmsdosName name;
    int user;
    int records;
    int extents;
    std::vector<int> blocks;
    bool readOnly = false; // marked so on the disc: AMSDOS refuses to replace it
};

// A file to put on a disc: its CPC name and what AMSDOS stores (header included).
struct FileForDisc {
    std::string name;
    std::vector<std::uint8_t> contents;
};

// The files of user 0 to 15, in directory order (a label, stamps and passwords are no files); the
// fault when the directory is damaged.
std::variant<std::vector<DiscFile>, DiscFault> listFiles(const DataDisc& disc);

struct FreeSpace {
    int blocks;
    int entries;
};
std::variant<FreeSpace, DiscFault> freeSpace(const DataDisc& disc);

// The records of a file of user 0, as they lie on the disc.
std::variant<std::vector<std::uint8_t>, DiscFault> readFile(const DataDisc& disc,
                                                            const AmsdosName& name);

// A CP/M Plus date stamp: the day counted from 1 January 1978 (day 1), the hour (0..23) and the
// minute; day 0 is no date.
struct CpmTime {
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// Writes a file of user 0, replacing one of the same name: its old blocks and entries are free
// first. On a disc that CP/M Plus stamps, the file is stamped with `now` as its label asks
// (creation or access, update), the stamps of the entries it frees are cleared and those of
// other files kept. On a fault the disc is left as it was.
std::optional<DiscFault> writeFile(DataDisc& disc, const AmsdosName& name,
                                   std::span<const std::uint8_t> contents, CpmTime now = {});

// A file as the CPC writes it: SAVE "NAME",B puts a header before the bytes; SAVE "NAME",A
// writes the text with no header and fills the last record with &1A.
std::vector<std::uint8_t> binaryFile(const AmsdosName& name, std::uint16_t loadAddress,
                                     std::uint16_t entryAddress,
                                     std::span<const std::uint8_t> data);
std::vector<std::uint8_t> asciiFile(std::string_view text);

// The palette listing of the palette window, as it goes on a disc (PALETTE.BAS by default).
FileForDisc paletteListingFile(const std::array<FirmwareColor, Pen::Count>& pens,
                               std::string name = "PALETTE.BAS");

// What LOAD reads of a binary file: the bytes after a valid header, as many as it says; or all
// the records of a headerless file (a header with a wrong checksum counts as none).
std::vector<std::uint8_t> fileData(std::span<const std::uint8_t> records);
// The text of an ASCII file: what comes before the first &1A.
std::string asciiText(std::span<const std::uint8_t> records);

} // namespace cpc::disc
