#include "prismut/model/overscan_screen.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/snapshot.h"

#include <gtest/gtest.h>
#include <random>

namespace prism {
namespace {

using Bytes = std::vector<std::uint8_t>;

PenPicture randomPens(ScreenMode mode, ScreenLayout layout, unsigned seed) {
    std::mt19937 random(seed);
    PenPicture pens(screenPixels(mode, layout));
    for (Pen& pen : pens)
        pen = Pen(int(random() % unsigned(mode.pens())));
    return pens;
}

cpc::Palette someInks() {
    cpc::Palette inks{};
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        inks[pen] = FirmwareColor((pen * 5 + 2) % FirmwareColor::Count);
    return inks;
}

int wordAt(const Bytes& bytes, int at) {
    return bytes[at] | bytes[at + 1] << 8;
}

TEST(Snapshot, FieldsLieAtTheirOffsets) {
    const cpc::Palette inks = someInks();
    for (const ScreenLayout layout : {ScreenLayout::Standard, ScreenLayout::Overscan}) {
        const bool overscan = layout == ScreenLayout::Overscan;
        SCOPED_TRACE(overscan ? "full screen" : "standard");
        const Bytes sna =
            snapshotOf(randomPens(ScreenMode(1), layout, 3), inks, ScreenMode(1), layout);
        ASSERT_EQ(sna.size(), 256u + 65536);
        EXPECT_EQ(std::string(sna.begin(), sna.begin() + 8), "MV - SNA");
        const struct {
            int offset, value;
        } fields[] = {
            {0x10, 2},
            {0x1B, 0},
            {0x1C, 0},
            {0x25, 1},
            {0x40, 1 | 0x0C},
            {0x41, 0},
            {0x59, 0x82},
            {0x62, 0x3F},
            {0x6B, 64},
            {0x6C, 0},
            {0x6D, 2},
            {0x43, 63},
            {0x44, overscan ? 48 : 40},
            {0x45, overscan ? 50 : 46},
            {0x49, overscan ? 34 : 25},
            {0x4A, overscan ? 35 : 30},
            {0x4C, 7},
            {0x4F, overscan ? 0x0C : 0x30},
            {0x50, overscan ? 0x20 : 0},
            // Firmware colour 2 is the gate array's &55, 7 its &45.
            {0x2F, 0x15},
            {0x30, 0x05},
            {0x3F, 0x15},
        };
        for (const auto& f : fields)
            EXPECT_EQ(sna[f.offset], f.value) << std::hex << "at &" << f.offset;
        EXPECT_EQ(wordAt(sna, 0x21), 0xBFF0);
        // The Z80 runs a JR $ in memory that neither screen uses.
        const int pc = wordAt(sna, 0x23);
        EXPECT_EQ(sna[256 + pc], 0x18);
        EXPECT_EQ(sna[256 + pc + 1], 0xFE);
        EXPECT_TRUE(pc < 0xC000 && (pc >= 0x7D00 || pc < 0x40));
    }
}

TEST(Snapshot, PicturesBytesLieInTheDumpAndReadBack) {
    for (int m = 0; m < ScreenMode::Count; ++m)
        for (const ScreenLayout layout : {ScreenLayout::Standard, ScreenLayout::Overscan}) {
            const bool overscan = layout == ScreenLayout::Overscan;
            SCOPED_TRACE(testing::Message() << "mode " << m << (overscan ? " full" : ""));
            const ScreenMode mode(m);
            const PenPicture pens = randomPens(mode, layout, unsigned(m) * 3 + overscan);
            const Bytes sna = snapshotOf(pens, someInks(), mode, layout);
            const Bytes screen = overscan ? overscanMemory(pens, mode) : screenMemory(pens, mode);
            const int start = overscan ? 0x0040 : 0xC000;
            EXPECT_TRUE(std::equal(screen.begin(), screen.end(), sna.begin() + 256 + start));
            if (overscan) {
                EXPECT_EQ(sna[256 + overscanAddress(271, 95)], screen.back());
            }
            const auto read = readSnapshot(sna);
            ASSERT_TRUE(std::holds_alternative<SnapshotPicture>(read));
            const auto& picture = std::get<SnapshotPicture>(read);
            EXPECT_EQ(picture.mode, mode);
            EXPECT_EQ(picture.layout, layout);
            EXPECT_EQ(picture.inks, someInks());
            EXPECT_EQ(picture.picture, pens);
        }
}

TEST(Snapshot, ScrolledScreensAndLargerDumpsAreRead) {
    const ScreenMode mode(2);
    const PenPicture pens = randomPens(mode, ScreenLayout::Standard, 11);
    Bytes sna = snapshotOf(pens, someInks(), mode, ScreenLayout::Standard);
    // The screen scrolled by one character row (80 bytes: a start of 40 words), moved to bank 1.
    const Bytes memory = screenMemory(pens, mode);
    std::fill(sna.begin() + 256 + 0xC000, sna.end(), 0);
    for (int block = 0; block < 8; ++block)
        for (int k = 0; k < 2048; ++k)
            sna[256 + 0x4000 + block * 0x800 + ((k + 80) & 0x7FF)] = memory[block * 2048 + k];
    sna[0x43 + 12] = 0x10;
    sna[0x43 + 13] = 40;
    // A 128 KB snapshot: its first 64 KB are the CPC's main RAM.
    sna[0x6B] = 128;
    sna.resize(256 + 0x20000, 0xAA);
    const auto read = readSnapshot(sna);
    ASSERT_TRUE(std::holds_alternative<SnapshotPicture>(read));
    EXPECT_EQ(std::get<SnapshotPicture>(read).picture, pens);
}

TEST(Snapshot, HostileSnapshotsAreRefused) {
    const Bytes good = snapshotOf(randomPens(ScreenMode(0), ScreenLayout::Overscan, 5), someInks(),
                                  ScreenMode(0), ScreenLayout::Overscan);
    const struct {
        const char* what;
        std::vector<std::pair<int, std::uint8_t>> changes; // offset -1: cut short
        SnapshotFault fault;
    } cases[] = {
        {"cut short", {{-1, 0}}, SnapshotFault::NotASnapshot},
        {"signature", {{3, 'x'}}, SnapshotFault::NotASnapshot},
        {"compressed memory", {{0x6B, 0}}, SnapshotFault::NoMemoryDump},
        {"mode 3", {{0x40, 0x0F}}, SnapshotFault::ModeThree},
        {"line width", {{0x44, 47}}, SnapshotFault::OtherScreen},
        {"rows", {{0x49, 33}}, SnapshotFault::OtherScreen},
        {"lines a row", {{0x4C, 6}}, SnapshotFault::OtherScreen},
        {"start", {{0x50, 0x21}}, SnapshotFault::OtherScreen},
        {"32 KB standard screen", {{0x44, 40}, {0x49, 25}}, SnapshotFault::OtherScreen},
    };
    for (const auto& c : cases) {
        Bytes bytes = good;
        for (const auto& [offset, value] : c.changes)
            if (offset < 0)
                bytes.resize(256 + 65535);
            else
                bytes[std::size_t(offset)] = value;
        const auto read = readSnapshot(bytes);
        ASSERT_TRUE(std::holds_alternative<SnapshotFault>(read)) << c.what;
        EXPECT_EQ(std::get<SnapshotFault>(read), c.fault) << c.what;
    }
    EXPECT_TRUE(std::holds_alternative<SnapshotFault>(readSnapshot({})));
}

} // namespace
} // namespace prism
