#include "shared/disc/amsdos_disc.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/cpm_plus_disc.h"

#include <gtest/gtest.h>
#include <numeric>

namespace cpc::disc {
namespace {

using Bytes = std::vector<std::uint8_t>;

AmsdosName named(std::string_view typed) {
    return amsdosName(typed).value();
}

Bytes counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
    return bytes;
}

FreeSpace freeOf(const DataDisc& disc) {
    return std::get<FreeSpace>(freeSpace(disc));
}

TEST(DataDisc, BlankHas178KbAnd64EntriesFree) {
    const DataDisc disc = DataDisc::blank();
    EXPECT_EQ(freeOf(disc).blocks, 178);
    EXPECT_EQ(freeOf(disc).entries, 64);
    EXPECT_TRUE(std::get<std::vector<DiscFile>>(listFiles(disc)).empty());
}

// 17,000 bytes and their header: 134 records, 17 blocks, extents of 128 and 6 records.
TEST(DataDisc, BinaryFileTakesItsBlocksAndExtents) {
    DataDisc disc = DataDisc::blank();
    const Bytes data = counting(17000);
    const Bytes file = binaryFile(named("SPRITE.BIN"), 0x6000, 0, data);
    ASSERT_EQ(file.size(), 17128u);
    ASSERT_FALSE(writeFile(disc, named("sprite.bin"), file));

    const auto files = std::get<std::vector<DiscFile>>(listFiles(disc));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name.text(), "SPRITE.BIN");
    EXPECT_EQ(files[0].records, 134);
    EXPECT_EQ(files[0].extents, 2);
    EXPECT_EQ(files[0].blocks.size(), 17u);
    EXPECT_EQ(disc.block(0)[15], 128) << "records of the first extent";
    EXPECT_EQ(disc.block(0)[32 + 15], 6) << "records of the second";
    EXPECT_EQ(disc.block(0)[32 + 12], 1) << "the second's extent number";
    EXPECT_EQ(freeOf(disc).blocks, 178 - 17);
    EXPECT_EQ(freeOf(disc).entries, 62);

    const Bytes records = std::get<Bytes>(readFile(disc, named("SPRITE.BIN")));
    EXPECT_EQ(records.size(), 134u * 128);
    EXPECT_EQ(fileData(records), data);
}

TEST(DataDisc, ReplacedFileFreesItsOldBlocks) {
    DataDisc disc = DataDisc::blank();
    ASSERT_FALSE(writeFile(disc, named("A.BIN"), counting(10000)));
    ASSERT_FALSE(writeFile(disc, named("B.BIN"), counting(3000)));
    ASSERT_FALSE(writeFile(disc, named("A.BIN"), counting(1000)));
    EXPECT_EQ(freeOf(disc).blocks, 178 - 1 - 3);
    const auto files = std::get<std::vector<DiscFile>>(listFiles(disc));
    ASSERT_EQ(files.size(), 2u);
    const Bytes a = std::get<Bytes>(readFile(disc, named("A.BIN")));
    ASSERT_EQ(a.size(), 1024u); // 8 records
    EXPECT_EQ(Bytes(a.begin(), a.begin() + 1000), counting(1000));
}

TEST(DataDisc, FullDiscAndFullDirectoryAreRefusedAndChangeNothing) {
    DataDisc disc = DataDisc::blank();
    ASSERT_FALSE(writeFile(disc, named("BIG.BIN"), counting(170 * 1024)));
    const Bytes before = disc.bytes();
    EXPECT_EQ(writeFile(disc, named("MORE.BIN"), counting(9 * 1024)), DiscFault::DiscFull);
    EXPECT_EQ(disc.bytes(), before);
    // A file may replace itself with one that fits in what it frees.
    EXPECT_FALSE(writeFile(disc, named("BIG.BIN"), counting(178 * 1024)));

    DataDisc many = DataDisc::blank();
    for (int i = 0; i < 64; ++i)
        ASSERT_FALSE(writeFile(many, named("F" + std::to_string(i)), counting(100))) << i;
    const Bytes full = many.bytes();
    EXPECT_EQ(writeFile(many, named("ONE.MOR"), counting(100)), DiscFault::DirectoryFull);
    EXPECT_EQ(many.bytes(), full);
}

TEST(AmsdosNames, AreWhatTheCpcCanType) {
    const struct {
        const char* typed;
        const char* name; // nullptr: refused
    } cases[] = {
        {"sprite.bin", "SPRITE.BIN"},
        {"LOADER.BAS", "LOADER.BAS"},
        {"A", "A"},
        {"MY-ART_2.$$$", "MY-ART_2.$$$"},
        {"TOOLONGNAME.BAS", nullptr},
        {"A.BASI", nullptr},
        {"", nullptr},
        {".BAS", nullptr},
        {"TWO WORDS", nullptr},
        {"A*.BAS", nullptr},
        {"A.B.C", nullptr},
        {"CAF\xc3\xa9", nullptr},
        {"A:B", nullptr},
    };
    for (const auto& c : cases) {
        const auto name = amsdosName(c.typed);
        if (c.name)
            EXPECT_EQ(name.value().text(), c.name) << c.typed;
        else
            EXPECT_FALSE(name) << c.typed;
    }
}

TEST(DataDisc, DamagedDirectoryIsRefused) {
    const auto damaged = [](auto harm) {
        DataDisc disc = DataDisc::blank();
        EXPECT_FALSE(writeFile(disc, named("A.BIN"), counting(3000)));
        EXPECT_FALSE(writeFile(disc, named("B.BIN"), counting(3000)));
        harm(disc.block(0));
        return disc;
    };
    const DataDisc discs[] = {
        damaged([](auto dir) { dir[16] = 200; }),          // a block past the disc
        damaged([](auto dir) { dir[32 + 16] = dir[16]; }), // a block used twice
        damaged([](auto dir) { dir[15] = 0x81; }),         // more records than an extent holds
    };
    for (DataDisc disc : discs) {
        EXPECT_EQ(std::get<DiscFault>(listFiles(disc)), DiscFault::DamagedDirectory);
        EXPECT_EQ(std::get<DiscFault>(readFile(disc, named("A.BIN"))), DiscFault::DamagedDirectory);
        const Bytes before = disc.bytes();
        EXPECT_EQ(writeFile(disc, named("C.BIN"), counting(10)), DiscFault::DamagedDirectory);
        EXPECT_EQ(disc.bytes(), before);
    }
}

using testing::Access_Stamps;
using testing::cpmPlusDisc;
using testing::Create_Stamps;
using testing::entryOf;
using testing::stampsOf;
using testing::Update_Stamps;

Bytes stampOf(int day, std::uint8_t hour, std::uint8_t minute) {
    return {static_cast<std::uint8_t>(day & 0xFF), static_cast<std::uint8_t>(day >> 8), hour,
            minute};
}

// Directory entries, four to a record: the label (L), SFCBs (S), free (-).
//   L - - S   - - - S   ...   - - - S
// The label and stamps are no files and hold no blocks; 47 entries are left for files, never an
// SFCB's.
TEST(CpmPlusDisc, TakesFilesBesideItsLabelAndStamps) {
    DataDisc disc = cpmPlusDisc(Create_Stamps | Update_Stamps);
    const Bytes label(entryOf(disc, 0).begin(), entryOf(disc, 0).end());
    EXPECT_TRUE(std::get<std::vector<DiscFile>>(listFiles(disc)).empty());
    EXPECT_EQ(freeOf(disc).blocks, 178);
    EXPECT_EQ(freeOf(disc).entries, 47);

    ASSERT_FALSE(writeFile(disc, named("BIG.BIN"), counting(17000), {17000, 13, 45}));
    const Bytes big = std::get<Bytes>(readFile(disc, named("BIG.BIN")));
    ASSERT_EQ(big.size(), 133u * 128);
    EXPECT_EQ(Bytes(big.begin(), big.begin() + 17000), counting(17000));
    EXPECT_EQ(entryOf(disc, 1)[0], 0);
    EXPECT_EQ(entryOf(disc, 2)[12], 1) << "its second extent, beside the first";
    for (int i = 0; i < 45; ++i)
        ASSERT_FALSE(writeFile(disc, named("F" + std::to_string(i)), counting(10))) << i;
    const Bytes full = disc.bytes();
    EXPECT_EQ(writeFile(disc, named("ONE.MOR"), counting(10)), DiscFault::DirectoryFull);
    EXPECT_EQ(disc.bytes(), full);

    EXPECT_EQ(Bytes(entryOf(disc, 0).begin(), entryOf(disc, 0).end()), label);
    for (int index = 3; index < Directory_Entries; index += 4)
        EXPECT_EQ(entryOf(disc, index)[0], 0x21) << index;
    EXPECT_EQ(std::get<std::vector<DiscFile>>(listFiles(disc)).size(), 46u);
}

// A file written is stamped as CP/M Plus would stamp it: creation (or access) and update as the
// label asks, in its first extent's place; the stamps of the entries it frees go, other files
// keep theirs.
TEST(CpmPlusDisc, WrittenFileIsStampedAsTheLabelAsks) {
    const CpmTime before{17000, 9, 30}, now{17001, 23, 59};
    const struct {
        std::uint8_t stamping;
        Bytes first, update; // the file's stamps once written at `now`
    } cases[] = {
        {Create_Stamps | Update_Stamps, stampOf(17001, 0x23, 0x59), stampOf(17001, 0x23, 0x59)},
        {Access_Stamps | Update_Stamps, stampOf(17001, 0x23, 0x59), stampOf(17001, 0x23, 0x59)},
        {Create_Stamps, stampOf(17001, 0x23, 0x59), Bytes(4, 0)},
        {Update_Stamps, Bytes(4, 0), stampOf(17001, 0x23, 0x59)},
        {0, Bytes(4, 0), Bytes(4, 0)},
    };
    for (const auto& c : cases) {
        DataDisc disc = cpmPlusDisc(c.stamping);
        // OLD.BIN in entries 1 and 2, KEEP.BIN in 4; another system stamped OLD.BIN's second
        // extent too.
        ASSERT_FALSE(writeFile(disc, named("OLD.BIN"), counting(17000), before));
        ASSERT_FALSE(writeFile(disc, named("KEEP.BIN"), counting(100), before));
        std::fill_n(stampsOf(disc, 2).begin(), 8, 0x11);
        const Bytes kept(stampsOf(disc, 4).begin(), stampsOf(disc, 4).end());

        ASSERT_FALSE(writeFile(disc, named("OLD.BIN"), counting(100), now));
        const auto stamps = stampsOf(disc, 1);
        EXPECT_EQ(Bytes(stamps.begin(), stamps.begin() + 4), c.first) << int(c.stamping);
        EXPECT_EQ(Bytes(stamps.begin() + 4, stamps.begin() + 8), c.update) << int(c.stamping);
        EXPECT_EQ(stamps[8], 0) << "no password";
        EXPECT_EQ(entryOf(disc, 2)[0], Free_Entry);
        EXPECT_EQ(Bytes(stampsOf(disc, 2).begin(), stampsOf(disc, 2).end()), Bytes(10, 0));
        EXPECT_EQ(Bytes(stampsOf(disc, 4).begin(), stampsOf(disc, 4).end()), kept);
    }
}

// CP/M Plus keeps passwords in entries of users 16 to 31 on a labelled disc: they hold no blocks.
// Without a label such an entry is a file CP/M 2.2 let a program make in a high user, and any
// other entry in use may be another system's: both keep their blocks. None is a file of ours,
// and all stay as they are.
TEST(CpmPlusDisc, EntriesOfOtherUsersStayAsTheyAre) {
    // Entry 1 of user `user`, its last 16 bytes (a password then spare bytes, or blocks) `last`.
    const auto withEntry = [](DataDisc disc, std::uint8_t user, const Bytes& last) {
        const auto entry = entryOf(disc, 1);
        std::fill(entry.begin(), entry.end(), 0);
        entry[0] = user;
        std::copy_n("SECRET  BIN", 11, entry.begin() + 1);
        std::copy(last.begin(), last.end(), entry.begin() + 16);
        return disc;
    };
    const struct {
        DataDisc disc;
        int freeBlocks;
    } cases[] = {
        {withEntry(cpmPlusDisc(0), 0x10, Bytes(8, 0xC7)), 178}, // past the disc, were it blocks
        {withEntry(cpmPlusDisc(0), 0x1F, {40, 40}), 178},       // block 40 twice
        {withEntry(DataDisc::blank(), 0x10, {40}), 177},
        {withEntry(DataDisc::blank(), 0x47, {40}), 177},
    };
    for (auto c : cases) {
        const Bytes other(entryOf(c.disc, 1).begin(), entryOf(c.disc, 1).end());
        EXPECT_TRUE(std::get<std::vector<DiscFile>>(listFiles(c.disc)).empty());
        EXPECT_EQ(freeOf(c.disc).blocks, c.freeBlocks);
        ASSERT_FALSE(writeFile(c.disc, named("SECRET.BIN"), counting(c.freeBlocks * 1024)));
        EXPECT_EQ(Bytes(entryOf(c.disc, 1).begin(), entryOf(c.disc, 1).end()), other);
        EXPECT_EQ(freeOf(c.disc).blocks, 0);
    }
}

// A name a listing loads must fit in a BASIC string and be one AMSDOS finds.
TEST(AmsdosNames, RefuseWhatAListingsStringCannotHold) {
    for (const char* typed : {"A\"B", "\"AB\".BAS", "AB.\"", "A\x01B", "A\x7f", "A\xa0", "\t"}) {
        EXPECT_EQ(amsdosNameFault(typed), NameFault::Character) << typed;
        EXPECT_FALSE(amsdosName(typed)) << typed;
    }
    EXPECT_EQ(baseNameFault("A\"B"), NameFault::Character);
}

// A header whose checksum is wrong makes the file headerless, as AMSDOS takes it.
TEST(FileData, IsTheHeadersLengthOrEveryRecord) {
    Bytes file = binaryFile(named("S.BIN"), 0xC000, 0, counting(300));
    file.resize(512, 0);
    EXPECT_EQ(fileData(file), counting(300));
    file[67] ^= 1;
    EXPECT_EQ(fileData(file), file);
}

TEST(AsciiFile, EndsWithAnEndMarkAndFillsItsLastRecord) {
    const std::string text = "10 MODE 0\r\n";
    const Bytes file = asciiFile(text);
    ASSERT_EQ(file.size(), 128u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 11), text);
    EXPECT_TRUE(std::all_of(file.begin() + 11, file.end(), [](auto b) { return b == 0x1A; }));
    EXPECT_EQ(asciiText(file), text);
    EXPECT_EQ(asciiFile(std::string(128, 'x')).size(), 256u); // the mark needs a record of its own
}

} // namespace
} // namespace cpc::disc
