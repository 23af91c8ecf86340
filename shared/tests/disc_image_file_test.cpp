#include "shared/tests/shell_output.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/disc_image_file.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

namespace cpc::disc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using ui::loadDiscImage;
using ui::saveDiscImage;

using cpc::testing::shellOutput;

Bytes fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), {});
}

class DiscImage : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("dsk-test-" + std::to_string(seed()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    QString image(const std::string& name) const { return QString::fromStdString(path(name)); }

    fs::path folder;
};

TEST_F(DiscImage, WrittenImageIsReadByCpmtoolsAndReadsBack) {
    DataDisc disc = DataDisc::blank();
    Bytes data(5000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes binary = binaryFile(*amsdosName("SPRITE.BIN"), 0x6000, 0, data);
    ASSERT_FALSE(writeFile(disc, *amsdosName("SPRITE.BIN"), binary));
    ASSERT_FALSE(writeFile(disc, *amsdosName("LOADER.BAS"), asciiFile("10 PRINT 1\r\n")));
    ASSERT_FALSE(saveDiscImage(image("art.dsk"), disc));

    const std::string listing = shellOutput("cpmls -f cpcdata -T dsk " + path("art.dsk"));
    EXPECT_NE(listing.find("sprite.bin"), std::string::npos) << listing;
    EXPECT_NE(listing.find("loader.bas"), std::string::npos) << listing;
    shellOutput("cpmcp -f cpcdata -T dsk " + path("art.dsk") + " 0:sprite.bin " + path("out.bin"));
    const Bytes copied = fileBytes(path("out.bin"));
    ASSERT_GE(copied.size(), binary.size());
    EXPECT_EQ(Bytes(copied.begin(), copied.begin() + binary.size()), binary);

    const auto loaded = loadDiscImage(image("art.dsk"));
    ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded));
    EXPECT_EQ(std::get<DataDisc>(loaded).bytes(), disc.bytes());
    EXPECT_EQ(fs::directory_entry(path("art.dsk")).file_size(), fs::file_size(path("art.dsk")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2)
        << "the image and the copied file, no temporary one";
}

// An extended image formatted and filled by other tools.
TEST_F(DiscImage, ImageOfOtherToolsKeepsItsFilesWhenOneIsAdded) {
    shellOutput("dskform -type edsk -format cpcdata " + path("theirs.dsk"));
    std::ofstream(path("note.txt")) << "from another tool";
    shellOutput("cpmcp -f cpcdata -T edsk " + path("theirs.dsk") + " " + path("note.txt") +
                " 0:note.txt");
    auto loaded = loadDiscImage(image("theirs.dsk"));
    ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded)) << std::get<ImageError>(loaded).reason;
    DataDisc disc = std::get<DataDisc>(std::move(loaded));
    ASSERT_FALSE(writeFile(disc, *amsdosName("PALETTE.BAS"), asciiFile("10 MODE 0\r\n")));
    ASSERT_FALSE(saveDiscImage(image("theirs.dsk"), disc));
    // Still an extended image, as it was.
    const std::string listing = shellOutput("cpmls -f cpcdata -T edsk " + path("theirs.dsk"));
    EXPECT_NE(listing.find("note.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("palette.bas"), std::string::npos) << listing;
}

TEST_F(DiscImage, OtherFilesAreRefusedWithTheirFault) {
    std::ofstream(path("text.dsk")) << "not a disc image at all";
    shellOutput("dskform -type dsk -format cpcsys " + path("system.dsk")); // sectors &41 to &49
    const struct {
        std::string file;
        ImageFault fault;
    } cases[] = {
        {"text.dsk", ImageFault::NotAnImage},
        {"system.dsk", ImageFault::NotDataFormat},
        {"missing.dsk", ImageFault::Unreadable},
    };
    for (const auto& c : cases) {
        const auto loaded = loadDiscImage(image(c.file));
        ASSERT_TRUE(std::holds_alternative<ImageError>(loaded)) << c.file;
        EXPECT_EQ(std::get<ImageError>(loaded).fault, c.fault) << c.file;
        EXPECT_FALSE(std::get<ImageError>(loaded).reason.empty()) << c.file;
    }
}

TEST_F(DiscImage, FailedWriteLeavesTheOldImageWhole) {
    ASSERT_FALSE(saveDiscImage(image("art.dsk"), DataDisc::blank()));
    const Bytes before = fileBytes(path("art.dsk"));
    const auto error = saveDiscImage(image("no-such-folder/art.dsk"), DataDisc::blank());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, ImageFault::Unwritable);
    EXPECT_EQ(fileBytes(path("art.dsk")), before);
}

// Images built byte by byte, in the shapes other tools and old discs give them.

void put16(Bytes& bytes, std::size_t at, std::size_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A DATA disc whose every sector differs from the others, so that a sector read from or written
// to the wrong place shows.
DataDisc signedDisc(int salt) {
    Bytes bytes(static_cast<std::size_t>(Tracks) * Sectors_Per_Track * Sector_Size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i / Sector_Size * 7 + i % 251 + salt);
    return *DataDisc::fromSectors(std::move(bytes));
}

struct Shape {
    std::string name;
    bool extended;
    int tracks;
    int sides;
    std::array<int, Sectors_Per_Track> order; // sector &C1 + order[k] is the k-th on its track
    bool tenthSector;                         // a sector &C0 after the nine
    bool oddSectors; // extended: &C3 of track 0 weak (3 copies), &C5 of track 1 with 600 bytes
};

constexpr std::array<int, Sectors_Per_Track> In_Order = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, Sectors_Per_Track> Interleaved = {0, 5, 1, 6, 2, 7, 3, 8, 4};

// An image of that shape holding `disc`. Side 1 and the tracks past 39 hold sectors &41 to &49 of
// other bytes, or nothing in an extended image (unformatted, every third). The weak sector's
// copies after the first hold other bytes unless `copiesAlike`.
Bytes shapedImage(const Shape& shape, const DataDisc& disc, bool copiesAlike) {
    struct Sector {
        std::uint8_t id;
        Bytes data;
    };
    std::vector<std::vector<Sector>> tracks;
    for (int track = 0; track < shape.tracks; ++track) {
        for (int side = 0; side < shape.sides; ++side) {
            std::vector<Sector> sectors;
            if (side == 0 && track < Tracks) {
                for (const int index : shape.order) {
                    const auto data = disc.sector(track, index);
                    Sector sector{static_cast<std::uint8_t>(First_Sector_Id + index),
                                  Bytes(data.begin(), data.end())};
                    if (shape.oddSectors && track == 0 && index == 2)
                        for (int copy = 1; copy < 3; ++copy)
                            for (const std::uint8_t byte : data)
                                sector.data.push_back(copiesAlike ? byte : byte ^ copy);
                    if (shape.oddSectors && track == 1 && index == 4) sector.data.resize(600, 0x77);
                    sectors.push_back(std::move(sector));
                }
                if (shape.tenthSector) sectors.push_back({0xC0, Bytes(Sector_Size, 0x3C)});
            } else if (!shape.extended || (track + side) % 3 != 0) {
                for (int id = 0x41; id <= 0x49; ++id)
                    sectors.push_back({static_cast<std::uint8_t>(id),
                                       Bytes(Sector_Size, static_cast<std::uint8_t>(track + id))});
            }
            tracks.push_back(std::move(sectors));
        }
    }
    Bytes image(256);
    const std::string_view header = shape.extended ? "EXTENDED CPC DSK File\r\nDisk-Info\r\n"
                                                   : "MV - CPCEMU Disk-File\r\nDisk-Info\r\n";
    std::copy(header.begin(), header.end(), image.begin());
    std::copy_n("ANOTHER TOOL", 12, image.begin() + 0x22);
    image[0x30] = static_cast<std::uint8_t>(shape.tracks);
    image[0x31] = static_cast<std::uint8_t>(shape.sides);
    const std::size_t standardSize = 256 + (shape.tenthSector ? 10 : 9) * Sector_Size;
    if (!shape.extended) put16(image, 0x32, standardSize);
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        if (tracks[t].empty()) continue; // an unformatted track: 0 in the table, no Track-Info
        Bytes block(256);
        std::copy_n("Track-Info\r\n", 12, block.begin());
        const auto cylinder = static_cast<std::uint8_t>(t / shape.sides);
        const auto head = static_cast<std::uint8_t>(t % shape.sides);
        block[0x10] = cylinder;
        block[0x11] = head;
        block[0x14] = 2;
        block[0x15] = static_cast<std::uint8_t>(tracks[t].size());
        block[0x16] = 0x52;
        block[0x17] = 0xE5;
        for (std::size_t s = 0; s < tracks[t].size(); ++s) {
            const std::size_t entry = 0x18 + 8 * s;
            block[entry] = cylinder;
            block[entry + 1] = head;
            block[entry + 2] = tracks[t][s].id;
            block[entry + 3] = 2;
            if (shape.extended) put16(block, entry + 6, tracks[t][s].data.size());
        }
        for (const Sector& sector : tracks[t])
            block.insert(block.end(), sector.data.begin(), sector.data.end());
        block.resize(shape.extended ? (block.size() + 255) / 256 * 256 : standardSize);
        if (shape.extended) image[0x34 + t] = static_cast<std::uint8_t>(block.size() / 256);
        image.insert(image.end(), block.begin(), block.end());
    }
    return image;
}

const Shape Extended_Blank_Shape{"", true, Tracks, 1, In_Order, false, false};

TEST_F(DiscImage, ImagesOfOtherShapesGiveTheirDataDiscAndKeepEverythingElse) {
    const Shape shapes[] = {
        {"standard, two sides, 42 tracks, interleaved, a tenth sector", false, 42, 2, Interleaved,
         true, false},
        {"extended, 41 tracks, a weak sector, a longer one", true, 41, 1, In_Order, false, true},
        {"extended, two sides, some unformatted, interleaved, a tenth sector, a weak one", true,
         Tracks, 2, Interleaved, true, true},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        writeBytes(path("shaped.dsk"), shapedImage(shape, signedDisc(0), false));
        const auto loaded = loadDiscImage(image("shaped.dsk"));
        ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded))
            << std::get<ImageError>(loaded).reason;
        EXPECT_EQ(std::get<DataDisc>(loaded).bytes(), signedDisc(0).bytes());
        // Only the DATA sectors change, and a weak one reads the same every time after.
        ASSERT_FALSE(saveDiscImage(image("shaped.dsk"), signedDisc(1)));
        EXPECT_EQ(fileBytes(path("shaped.dsk")), shapedImage(shape, signedDisc(1), true));
    }
}

// A new image is the standard .dsk that libdsk's formatter makes for the DATA format: the same
// Track-Info fields, sectors &C1 to &C9 in order. Only the creator's name differs.
TEST_F(DiscImage, NewImageIsTheDataFormatOfTheDiscTools) {
    shellOutput("dskform -type dsk -format cpcdata " + path("theirs.dsk"));
    Bytes theirs = fileBytes(path("theirs.dsk"));
    Bytes ours = newImageBytes(DataDisc::blank());
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_EQ(std::string(ours.begin() + 0x22, ours.begin() + 0x30),
              std::string("CPC ARTWORK\0\0\0", 14));
    std::fill(theirs.begin() + 0x22, theirs.begin() + 0x30, 0);
    std::fill(ours.begin() + 0x22, ours.begin() + 0x30, 0);
    EXPECT_EQ(ours, theirs);
}

// What a program sets for the time of a test, and puts back.
struct Restored {
    std::function<void()> restore;
    ~Restored() { restore(); }
};

// Each image is made from a valid one. The first ones crashed the reader the programs used
// before, or were opened by it through a decompressed copy in the temporary folder.
TEST_F(DiscImage, DamagedAndCompressedImagesAreRefusedAndLeftAsTheyWere) {
    const auto standard = [](const std::function<void(Bytes&)>& change) {
        Bytes bytes = newImageBytes(DataDisc::blank());
        change(bytes);
        return bytes;
    };
    const auto extended = [](const std::function<void(Bytes&)>& change) {
        Bytes bytes = shapedImage(Extended_Blank_Shape, DataDisc::blank(), true);
        change(bytes);
        return bytes;
    };
    const auto gzipped = [&] {
        writeBytes(path("packed"), newImageBytes(DataDisc::blank()));
        std::system(("gzip -n " + path("packed")).c_str());
        const Bytes bytes = fileBytes(path("packed.gz"));
        fs::remove(path("packed.gz"));
        return bytes;
    };
    constexpr std::size_t Track_0 = 0x100, Track_Size = 0x1300;
    const struct {
        std::string name;
        Bytes bytes;
        ImageFault fault;
    } cases[] = {
        {"standard, 255 sectors on a track", standard([](Bytes& b) { b[Track_0 + 0x15] = 0xFF; }),
         ImageFault::NotAnImage},
        {"standard, a track size of 0x100", standard([](Bytes& b) { put16(b, 0x32, 0x100); }),
         ImageFault::NotAnImage},
        {"extended, a sector stored with 0xFFFF bytes",
         extended([](Bytes& b) { put16(b, Track_0 + 0x18 + 6, 0xFFFF); }), ImageFault::NotAnImage},
        {"gzip-compressed", gzipped(), ImageFault::NotAnImage},
        {"squeezed", standard([](Bytes& b) {
             b.insert(b.begin(), {0x76, 0xFF, 0x12, 0x34});
         }),
         ImageFault::NotAnImage},
        {"standard, 29 sectors, more than the track holds",
         standard([](Bytes& b) { b[Track_0 + 0x15] = 29; }), ImageFault::NotAnImage},
        {"standard, a size code of 255", standard([](Bytes& b) { b[Track_0 + 0x14] = 0xFF; }),
         ImageFault::NotAnImage},
        {"standard, one byte short", standard([](Bytes& b) { b.pop_back(); }),
         ImageFault::NotAnImage},
        {"standard, no side", standard([](Bytes& b) { b[0x31] = 0; }), ImageFault::NotAnImage},
        {"standard, no Track-Info on track 5",
         standard([](Bytes& b) { b[Track_0 + 5 * Track_Size] = 't'; }), ImageFault::NotAnImage},
        {"extended, a track table past the Disk-Info",
         extended([](Bytes& b) { b[0x30] = 103, b[0x31] = 2; }), ImageFault::NotAnImage},
        {"extended, the last track past the end", extended([](Bytes& b) { b[0x34 + 39] = 0x14; }),
         ImageFault::NotAnImage},
        {"larger than any image",
         extended([](Bytes& b) { b.resize(Max_Image_Bytes + 1, Free_Entry); }),
         ImageFault::NotAnImage},
        {"standard, 39 tracks", standard([](Bytes& b) { b[0x30] = 39; }),
         ImageFault::NotDataFormat},
        {"standard, sector &C5 of track 39 numbered &C0",
         standard([](Bytes& b) { b[Track_0 + 39 * Track_Size + 0x18 + 4 * 8 + 2] = 0xC0; }),
         ImageFault::NotDataFormat},
        {"standard, a DATA sector of size code 3 in its ID",
         standard([](Bytes& b) { b[Track_0 + 0x18 + 3] = 3; }), ImageFault::NotDataFormat},
        {"extended, a DATA sector stored with 256 bytes",
         extended([](Bytes& b) { put16(b, Track_0 + 0x18 + 6, 256); }), ImageFault::NotDataFormat},
    };
    // A library that unpacks or copies an image puts its files in the temporary folder.
    const fs::path temporary = folder / "tmp";
    fs::create_directory(temporary);
    const char* oldTemporary = std::getenv("TMPDIR");
    const std::string oldValue = oldTemporary ? oldTemporary : "";
    Restored restore{[&] {
        if (oldTemporary)
            setenv("TMPDIR", oldValue.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }};
    setenv("TMPDIR", temporary.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fs::is_empty(temporary));
        const auto checked = checkedImage(c.bytes);
        if (c.fault == ImageFault::NotAnImage) {
            ASSERT_TRUE(std::holds_alternative<ImageError>(checked));
            EXPECT_EQ(std::get<ImageError>(checked).fault, c.fault);
        }
        writeBytes(path("crafted.dsk"), c.bytes);
        const auto loaded = loadDiscImage(image("crafted.dsk"));
        ASSERT_TRUE(std::holds_alternative<ImageError>(loaded));
        EXPECT_EQ(std::get<ImageError>(loaded).fault, c.fault);
        const auto saved = saveDiscImage(image("crafted.dsk"), DataDisc::blank());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->fault, c.fault);
        EXPECT_TRUE(fileBytes(path("crafted.dsk")) == c.bytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2)
            << "the image and the temporary folder";
        EXPECT_TRUE(fs::is_empty(temporary));
    }
}

TEST_F(DiscImage, WritesGoThroughLinksAndKeepTheImagesMode) {
    const mode_t oldMask = ::umask(002);
    Restored restore{[&] { ::umask(oldMask); }};
    ASSERT_FALSE(saveDiscImage(image("real.dsk"), DataDisc::blank()));
    EXPECT_EQ(fs::status(path("real.dsk")).permissions(), static_cast<fs::perms>(0664))
        << "what any new file gets";

    fs::permissions(path("real.dsk"), static_cast<fs::perms>(0640));
    fs::create_symlink("real.dsk", path("link.dsk"));
    fs::create_symlink(folder / "made.dsk", path("dangling.dsk"));
    DataDisc disc = DataDisc::blank();
    ASSERT_FALSE(writeFile(disc, *amsdosName("PALETTE.BAS"), asciiFile("10 MODE 0\r\n")));
    for (const char* link : {"link.dsk", "dangling.dsk"}) {
        SCOPED_TRACE(link);
        ASSERT_FALSE(saveDiscImage(image(link), disc));
        EXPECT_TRUE(fs::is_symlink(path(link)));
        const auto loaded = loadDiscImage(image(link));
        ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded));
        EXPECT_EQ(std::get<DataDisc>(loaded).bytes(), disc.bytes());
    }
    EXPECT_EQ(fs::status(path("real.dsk")).permissions(), static_cast<fs::perms>(0640));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("made.dsk"))));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 4);
}

TEST_F(DiscImage, PathsThatAreNoRegularFileAreRefusedAndLeftAsTheyWere) {
    ASSERT_EQ(::mkfifo(path("pipe.dsk").c_str(), 0666), 0);
    fs::create_directory(path("folder.dsk"));
    for (const char* name : {"pipe.dsk", "folder.dsk"}) {
        SCOPED_TRACE(name);
        const auto type = fs::status(path(name)).type();
        const auto loaded = loadDiscImage(image(name)); // a FIFO with no writer: no waiting
        ASSERT_TRUE(std::holds_alternative<ImageError>(loaded));
        EXPECT_EQ(std::get<ImageError>(loaded).fault, ImageFault::NotAnImage);
        const auto saved = saveDiscImage(image(name), DataDisc::blank());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->fault, ImageFault::NotAnImage);
        EXPECT_EQ(fs::status(path(name)).type(), type);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

// The new image is written beside the old one under a name of its own, which must fit in the
// folder whatever the image is called; a write that fails leaves nothing of itself.
TEST_F(DiscImage, FailedWritesGiveTheSystemsWordsAndLeaveNoTrace) {
    const std::string longest(255, 'a'), tooLong(256, 'a');
    ASSERT_FALSE(saveDiscImage(image(longest), DataDisc::blank()));
    ASSERT_FALSE(saveDiscImage(image(longest), signedDisc(0)));
    const auto loaded = loadDiscImage(image(longest));
    ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded));
    EXPECT_EQ(std::get<DataDisc>(loaded).bytes(), signedDisc(0).bytes());

    const auto named = saveDiscImage(image(tooLong), DataDisc::blank());
    ASSERT_TRUE(named);
    EXPECT_EQ(named->fault, ImageFault::Unwritable);
    EXPECT_EQ(named->reason, "File name too long");

    // No file may grow past 64 KB: the new image cannot be written whole.
    const Bytes before = fileBytes(path(longest));
    rlimit oldLimit;
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    Restored restore{[&] {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldSignal);
    }};
    const rlimit limit{64 * 1024, oldLimit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto cut = saveDiscImage(image(longest), DataDisc::blank());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->fault, ImageFault::Unwritable);
    EXPECT_EQ(cut->reason, "File too large");
    EXPECT_EQ(fileBytes(path(longest)), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

// Where the Sector-Info and the data of sector &C1 + `index` of `track` lie in a standard image of
// the DATA format, or in an extended one of Extended_Blank_Shape: each track 256 + 9 x 512 bytes,
// sectors in order, 8 bytes of Sector-Info each (C H R N ST1 ST2 and the stored length).
std::size_t trackAt(int track) {
    return 0x100 + static_cast<std::size_t>(track) * 0x1300;
}
std::size_t sectorInfo(int track, int index) {
    return trackAt(track) + 0x18 + 8 * index;
}
std::size_t sectorData(int track, int index) {
    return trackAt(track) + 0x100 + static_cast<std::size_t>(index) * Sector_Size;
}

// An extended image of Extended_Blank_Shape with sector &C1 + `index` of `track` weak: 3 copies,
// the second and third of other bytes, under the status bytes given.
Bytes withWeakSector(Bytes image, int track, int index, std::uint8_t st1, std::uint8_t st2) {
    const std::size_t info = sectorInfo(track, index);
    const std::size_t data = sectorData(track, index);
    Bytes copies;
    for (std::uint8_t copy = 1; copy < 3; ++copy)
        for (std::size_t i = 0; i < Sector_Size; ++i)
            copies.push_back(image[data + i] ^ copy);
    image.insert(image.begin() + static_cast<std::ptrdiff_t>(data + Sector_Size), copies.begin(),
                 copies.end());
    image[info + 4] = st1;
    image[info + 5] = st2;
    put16(image, info + 6, 3 * Sector_Size);
    image[0x34 + track] += 4; // two more copies of 512 bytes
    return image;
}

// A write changes only the sectors it writes: a weak sector of a file it leaves alone keeps its
// copies as they were, with its CRC error (copy protection reads differently each time); a sector
// it writes is sound in every copy.
// A disc too full for what an export writes says so of one file or of several, and keeps what
// it held.
TEST_F(DiscImage, AFullDiscSaysWhatDoesNotFit) {
    ASSERT_FALSE(ui::putOnDisc(image("full.dsk"), {{"BIG.BIN", Bytes(170 * 1024, 1)}},
                               platform::Language::English));
    const Bytes before = fileBytes(path("full.dsk"));
    const std::vector<FileForDisc> one{{"MORE.BIN", Bytes(20 * 1024, 2)}};
    const std::vector<FileForDisc> two{{"MORE.BIN", Bytes(10 * 1024, 2)},
                                       {"MORE.BAS", Bytes(10 * 1024, 3)}};
    EXPECT_EQ(
        ui::putOnDisc(image("full.dsk"), one, platform::Language::English),
        "The disc is full: this file does not fit on it.\n\nNothing was written on the disc.");
    EXPECT_EQ(ui::putOnDisc(image("full.dsk"), one, platform::Language::French),
              "La disquette est pleine : ce fichier n'y tient pas.\n\nRien n'a été écrit sur la "
              "disquette.");
    EXPECT_EQ(ui::putOnDisc(image("full.dsk"), two, platform::Language::French),
              "La disquette est pleine : ces fichiers n'y tiennent pas.\n\nRien n'a été écrit sur "
              "la disquette.");
    EXPECT_TRUE(fileBytes(path("full.dsk")) == before);
}

TEST_F(DiscImage, WriteKeepsTheWeakSectorsItDoesNotWrite) {
    // OTHER.BIN fills blocks 2 to 6: track 0 &C5 to track 1 &C5; NEW.BIN then takes block 7 on,
    // from track 1 &C6.
    DataDisc disc = DataDisc::blank();
    ASSERT_FALSE(writeFile(disc, *amsdosName("OTHER.BIN"), Bytes(5000, 0x4F)));
    const struct {
        std::string name;
        int track, index;
        std::uint8_t st1, st2;
        bool written;
    } cases[] = {
        {"a weak sector of OTHER.BIN", 1, 0, 0, 0, false},
        {"a weak sector of OTHER.BIN with its data's CRC error", 0, 8, 0x20, 0x20, false},
        {"a weak sector of the free block NEW.BIN takes", 1, 5, 0, 0, true},
        {"a sector NEW.BIN takes, read with a CRC error", 1, 6, 0xA0, 0x60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes old = withWeakSector(shapedImage(Extended_Blank_Shape, disc, true), c.track,
                                         c.index, c.st1, c.st2);
        writeBytes(path("weak.dsk"), old);
        auto loaded = loadDiscImage(image("weak.dsk"));
        ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded))
            << std::get<ImageError>(loaded).reason;
        DataDisc changed = std::get<DataDisc>(std::move(loaded));
        EXPECT_EQ(changed.bytes(), disc.bytes());
        const Bytes contents(3000, 0x6E);
        ASSERT_FALSE(writeFile(changed, *amsdosName("NEW.BIN"), contents));
        ASSERT_FALSE(saveDiscImage(image("weak.dsk"), changed));

        const Bytes now = fileBytes(path("weak.dsk"));
        ASSERT_EQ(now.size(), old.size());
        const auto copies = static_cast<std::ptrdiff_t>(sectorData(c.track, c.index));
        const auto sector = changed.sector(c.track, c.index);
        for (std::ptrdiff_t copy = 0; copy < 3; ++copy) {
            const auto at = copy * Sector_Size + copies;
            EXPECT_TRUE(std::equal(now.begin() + at, now.begin() + at + Sector_Size,
                                   c.written ? sector.data() : old.data() + at))
                << "copy " << copy;
        }
        // A sector written anew reads without the data error it had; end of cylinder and the
        // control mark stay.
        const std::size_t info = sectorInfo(c.track, c.index);
        EXPECT_EQ(now[info + 4], c.written ? c.st1 & ~0x20 : c.st1);
        EXPECT_EQ(now[info + 5], c.written ? c.st2 & ~0x21 : c.st2);
        const auto again = loadDiscImage(image("weak.dsk"));
        ASSERT_TRUE(std::holds_alternative<DataDisc>(again));
        const auto back = readFile(std::get<DataDisc>(again), *amsdosName("NEW.BIN"));
        ASSERT_TRUE(std::holds_alternative<Bytes>(back));
        EXPECT_TRUE(std::equal(contents.begin(), contents.end(), std::get<Bytes>(back).begin()));
    }
}

// Sector IDs and FDC status bytes that a CPC cannot read past: refused for reading and writing,
// with AMSDOS's words and the place it stops; what it reads without a fault is taken as before.
TEST_F(DiscImage, DiscsTheCpcCannotReadAreRefusedAndLeftAsTheyWere) {
    DataDisc disc = DataDisc::blank();
    ASSERT_FALSE(writeFile(disc, *amsdosName("OTHER.BIN"), Bytes(5000, 0x4F)));
    const auto standard = [&](int track, int index, std::size_t field, std::uint8_t value) {
        Bytes bytes = newImageBytes(disc);
        bytes[sectorInfo(track, index) + field] = value;
        return bytes;
    };
    const auto extended = [&](int track, int index, std::size_t field, std::uint8_t value) {
        Bytes bytes = shapedImage(Extended_Blank_Shape, disc, true);
        bytes[sectorInfo(track, index) + field] = value;
        return bytes;
    };
    constexpr std::size_t C = 0, H = 1, St1 = 4, St2 = 5;
    const struct {
        std::string name;
        Bytes bytes;
        int track, sectorId; // 0: read and written as any sound disc
    } cases[] = {
        {"standard, &C3 of track 7 with C = 8", standard(7, 2, C, 8), 7, 0xC3},
        {"extended, &C9 of track 39 with C = 0", extended(39, 8, C, 0), 39, 0xC9},
        {"standard, &C1 of track 12 with H = 1", standard(12, 0, H, 1), 12, 0xC1},
        {"extended, &C6 of track 0 with H = 1", extended(0, 5, H, 1), 0, 0xC6},
        {"extended, directory &C2 with a data error in ST1", extended(0, 1, St1, 0x20), 0, 0xC2},
        {"extended, directory &C1 with a CRC error in its data field", extended(0, 0, St2, 0x20), 0,
         0xC1},
        {"extended, directory &C4 with no ID address mark", extended(0, 3, St1, 0x01), 0, 0xC4},
        {"extended, directory &C3 with no data address mark", extended(0, 2, St2, 0x01), 0, 0xC3},
        {"extended, directory &C1 not found", extended(0, 0, St1, 0x04), 0, 0xC1},
        {"extended, directory &C1 at the end of the cylinder", extended(0, 0, St1, 0x80), 0, 0},
        {"extended, OTHER.BIN's &C6 of track 0 with a CRC error", extended(0, 5, St2, 0x20), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("crafted.dsk"), c.bytes);
        const auto loaded = loadDiscImage(image("crafted.dsk"));
        const auto saved = saveDiscImage(image("crafted.dsk"), disc);
        if (c.sectorId == 0) {
            ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded));
            EXPECT_EQ(std::get<DataDisc>(loaded).bytes(), disc.bytes());
            EXPECT_FALSE(saved);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ImageError>(loaded));
        ASSERT_TRUE(saved);
        for (const ImageError& error : {std::get<ImageError>(loaded), *saved}) {
            EXPECT_EQ(error.fault, ImageFault::ReadFail);
            EXPECT_EQ(error.reason, "Drive A: read fail");
            EXPECT_EQ(error.track, c.track);
            EXPECT_EQ(error.sectorId, c.sectorId);
        }
        EXPECT_TRUE(fileBytes(path("crafted.dsk")) == c.bytes);
    }

    // What a user is told, in each program's language.
    writeBytes(path("crafted.dsk"), cases[0].bytes);
    const std::vector<FileForDisc> files{{"NEW.BIN", Bytes(100, 1)}};
    EXPECT_EQ(ui::putOnDisc(image("crafted.dsk"), files, platform::Language::English),
              "A CPC cannot read sector &C3 of track 7 on this disc: AMSDOS stops there with "
              "\"Drive A: read fail\".\n\nNothing was written on the disc.");
    EXPECT_EQ(ui::putOnDisc(image("crafted.dsk"), files, platform::Language::French),
              "Un CPC ne peut pas lire le secteur &C3 de la piste 7 de cette disquette : AMSDOS "
              "s'y arrête sur « Drive A: read fail ».\n\nRien n'a été écrit sur la disquette.");
    EXPECT_TRUE(fileBytes(path("crafted.dsk")) == cases[0].bytes);
}

} // namespace
} // namespace cpc::disc
