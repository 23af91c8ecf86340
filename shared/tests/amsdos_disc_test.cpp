#include "shared/disc/amsdos_disc.h"
#include "shared/model/amsdos_header.h"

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
