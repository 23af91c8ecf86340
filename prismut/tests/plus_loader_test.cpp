#include "prismut/model/overscan_loader.h"
#include "prismut/model/overscan_screen.h"
#include "prismut/model/plus_loader.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/screen_source.h"
#include "prismut/model/snapshot.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/plus_machine.h"
#include "shared/tests/source_tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace prism {
namespace {

using Bytes = std::vector<std::uint8_t>;
using cpc::testing::CpcMachine;
using cpc::testing::PlusMachine;

constexpr long long Frame = PlusMachine::Frame_Microseconds;

// Sixteen colours, each level of each component used.
cpc::PlusPalette testInks() {
    cpc::PlusPalette inks{};
    for (int p = 0; p < 16; ++p)
        inks[std::size_t(p)] = {std::uint8_t(p), std::uint8_t((7 * p + 3) % 16),
                                std::uint8_t((11 * p + 9) % 16)};
    return inks;
}

// The ASIC as another program might leave it: every register page byte set.
void dirtyAsic(PlusMachine& plus) {
    plus.asic.fill(0x5A);
}

// The other registers the routine must clear: raster interrupt, split, soft scroll, DMA and the
// 16 sprites' magnifications.
void expectOtherRegistersZero(const PlusMachine& plus) {
    for (const std::uint16_t address : {0x6800, 0x6801, 0x6804, 0x6C0F})
        EXPECT_EQ(plus.asicAt(address), 0) << std::hex << address;
    for (int sprite = 0; sprite < 16; ++sprite)
        EXPECT_EQ(plus.asicAt(std::uint16_t(0x6004 + 8 * sprite)), 0) << sprite;
}

void expectPalette(const PlusMachine& plus, const Bytes& palette) {
    ASSERT_EQ(palette.size(), 34u);
    const Bytes set(plus.asic.begin() + 0x2400, plus.asic.begin() + 0x2422);
    EXPECT_EQ(set, palette);
}

Bytes lockSequence() {
    Bytes lock(PlusMachine::Unlock.begin(), PlusMachine::Unlock.end());
    lock[15] = 0xA5;
    return lock;
}

TEST(PlusLoader, PaletteBytesArePensThenTheBorderInTheAsicsOrder) {
    cpc::PlusPalette inks{};
    inks[0] = {0xA, 0x3, 0x5}; // red A, green 3, blue 5
    inks[15] = {0x1, 0xF, 0x2};
    const Bytes bytes = plusPaletteBytes(inks);
    ASSERT_EQ(bytes.size(), 34u);
    EXPECT_EQ(bytes[0], 0xA5);
    EXPECT_EQ(bytes[1], 0x03);
    EXPECT_EQ(bytes[30], 0x12);
    EXPECT_EQ(bytes[31], 0x0F);
    EXPECT_EQ(bytes[32], 0xA5); // the border in pen 0's colour
    EXPECT_EQ(bytes[33], 0x03);
}

// BASIC's CALL: interrupts off from the first instruction until the key is down and up again,
// the ASIC unlocked, paged in, set, paged out and locked, and BASIC's RAM under the page kept.
TEST(PlusLoader, RoutineSetsTheAsicWithInterruptsOffUntilAKeyIsPressedAndReleased) {
    PlusMachine plus;
    dirtyAsic(plus);
    plus.memory[0x6400] = 0x77;
    const Bytes routine = plusRoutine(testInks());
    ASSERT_EQ(routine.size(), Plus_Routine_Size);
    plus.load(Plus_Routine_Address, routine);
    // Space (line 5, bit 7) held from frame 20 to frame 25.
    plus.keyboard = [](int row, long long frame) {
        return std::uint8_t(row == 5 && frame >= 20 && frame < 25 ? 0x7F : 0xFF);
    };
    ASSERT_TRUE(plus.call(Plus_Routine_Address, 60 * Frame));
    EXPECT_GE(plus.microseconds(), 25 * Frame);
    EXPECT_LT(plus.microseconds(), 26 * Frame);
    // DI is the first instruction: interrupts come back on at the EI before the RET only.
    EXPECT_GE(plus.interruptsOnAt, 25 * Frame);
    EXPECT_EQ(plus.motorWrites, Bytes{0});

    Bytes sequences(PlusMachine::Unlock.begin(), PlusMachine::Unlock.end());
    const Bytes lock = lockSequence();
    sequences.insert(sequences.end(), lock.begin(), lock.end());
    EXPECT_EQ(plus.crtcSelects, sequences);
    EXPECT_EQ(plus.rmr2Writes, (Bytes{0xB8, 0xA0}));
    EXPECT_FALSE(plus.unlocked);
    expectPalette(plus, plusPaletteBytes(testInks()));
    expectOtherRegistersZero(plus);
    EXPECT_EQ(plus.memory[0x6400], 0x77);
}

TEST(PlusLoader, RoutineWaitsForAKeyAndForItsRelease) {
    const struct {
        const char* what;
        std::function<std::uint8_t(int, long long)> keyboard;
    } cases[] = {
        {"no key", [](int, long long) { return std::uint8_t(0xFF); }},
        {"a key held", [](int row, long long) { return std::uint8_t(row == 9 ? 0xEF : 0xFF); }},
    };
    for (const auto& c : cases) {
        PlusMachine plus;
        plus.load(Plus_Routine_Address, plusRoutine(testInks()));
        plus.keyboard = c.keyboard;
        EXPECT_FALSE(plus.call(Plus_Routine_Address, 100 * Frame)) << c.what;
        EXPECT_LT(plus.interruptsOnAt, 0) << c.what;
        expectPalette(plus, plusPaletteBytes(testInks()));
    }
}

TEST(PlusLoader, RoutinesOfOursGiveTheirPaletteBackAndNoOtherBytesDo) {
    const cpc::PlusPalette inks = testInks();
    EXPECT_EQ(plusPaletteOfRoutine(plusRoutine(inks)), inks);
    EXPECT_EQ(plusPaletteOfRoutine(plusParkedRoutine(inks)), inks);
    Bytes changed = plusRoutine(inks);
    changed[3] ^= 1;
    EXPECT_FALSE(plusPaletteOfRoutine(changed));
    Bytes shorter = plusRoutine(inks);
    shorter.pop_back();
    EXPECT_FALSE(plusPaletteOfRoutine(shorter));
    EXPECT_FALSE(plusPaletteOfRoutine({}));
}

TEST(PlusLoader, DiscHoldsTheScreenTheLoaderAndTheRoutineUnderTheirNames) {
    const PenPicture picture(screenPixels(ScreenMode(1)), Pen(2));
    std::array<std::uint8_t, Header_Size> header{};
    const Bytes screen = screenFile(header, picture, ScreenMode(1));
    const struct {
        std::string base;
        std::vector<std::string> names;
    } cases[] = {
        {"", {"SCREEN.BIN", "LOADER.BAS", "PLUS.BIN"}},
        {"TITLESCR", {"TITLESCR.BIN", "TITLESCR.BAS", "TITLEOVS.BIN"}},
    };
    for (const auto& c : cases) {
        const auto files = plusDiscFiles(screen, testInks(), ScreenMode(1),
                                         cpc::disc::exportNames(c.base, Plus_Disc_Names));
        ASSERT_EQ(files.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(files[i].name, c.names[i]);
        const std::string loader = cpc::disc::asciiText(files[1].contents);
        EXPECT_EQ(loader,
                  "10 MODE 1:BORDER 0:FOR I=0 TO 15:INK I,0:NEXT\r\n"
                  "20 MEMORY &7FFF:LOAD\"" +
                      c.names[0] + "\",&C000:LOAD\"" + c.names[2] +
                      "\",&8100\r\n"
                      "30 CALL &8100\r\n"
                      "40 MODE 1:BORDER 1:INK 0,1:INK 1,24:INK 2,20:INK 3,6:INK 14,1,24:INK "
                      "15,16,11\r\n"
                      "50 FOR I=4 TO 13:READ C:INK I,C:NEXT\r\n"
                      "60 DATA 26,0,2,8,10,12,14,16,18,22\r\n");
        const auto routineHeader = cpc::readAmsdosHeader(files[2].contents);
        ASSERT_TRUE(routineHeader);
        EXPECT_EQ(routineHeader->loadAddress, Plus_Routine_Address);
        EXPECT_EQ(cpc::disc::fileData(files[2].contents), plusRoutine(testInks()));
        EXPECT_EQ(Bytes(files[0].contents.begin() + 128, files[0].contents.end()),
                  Bytes(screen.begin() + 128, screen.end()));
    }
}

// The full screen's routine loads the picture with the firmware, sets the CRTC, then calls the
// Plus routine in the same file in place of KM WAIT KEY, and restarts the CPC after the key.
TEST(PlusLoader, FullScreenRoutineLoadsThePictureThenSetsTheAsicAndWaitsWithInterruptsOff) {
    constexpr std::uint16_t Cas_In_Open = 0xBC77, Cas_In_Direct = 0xBC83, Cas_In_Close = 0xBC7A;
    const ScreenMode mode(0);
    PenPicture picture(screenPixels(mode, ScreenLayout::Overscan));
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = Pen(int(i / 5 % 16));
    const auto files = plusOverscanDiscFiles(picture, testInks(), mode);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2].name, "OVERSCAN.BIN");
    EXPECT_EQ(cpc::disc::asciiText(files[1].contents),
              "10 MODE 0:BORDER 0:FOR I=0 TO 15:INK I,0:NEXT\r\n"
              "20 MEMORY &7FFF:LOAD\"OVERSCAN.BIN\",&8000\r\n30 CALL &8000\r\n");
    const Bytes routine = cpc::disc::fileData(files[2].contents);
    EXPECT_EQ(routine, plusOverscanRoutine("SCREEN.BIN", testInks()));
    const Bytes plusPart(routine.begin() + (Plus_Routine_Address - Overscan_Routine_Address),
                         routine.end());
    EXPECT_EQ(plusPaletteOfRoutine(plusPart), testInks());

    PlusMachine plus;
    dirtyAsic(plus);
    plus.load(Overscan_Routine_Address, routine);
    const Bytes data = cpc::disc::fileData(files[0].contents);
    std::vector<std::string> calls;
    const auto carry = [](CpcMachine& m) { m.setReg(regAF, m.reg(regAF) | 1); };
    plus.firmware[Cas_In_Open] = [&](CpcMachine& m) {
        calls.push_back("open");
        carry(m);
    };
    plus.firmware[Cas_In_Direct] = [&](CpcMachine& m) {
        calls.push_back("direct");
        EXPECT_EQ(m.reg(regHL), Overscan_Start);
        m.load(m.reg(regHL), data);
        carry(m);
    };
    plus.firmware[Cas_In_Close] = [&](CpcMachine& m) {
        calls.push_back("close");
        carry(m);
    };
    plus.keyboard = [](int row, long long frame) {
        return std::uint8_t(row == 2 && frame >= 10 && frame < 12 ? 0xFB : 0xFF);
    };
    ASSERT_TRUE(plus.call(Overscan_Routine_Address, 60 * Frame, 0x0000));
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "direct", "close"}));
    EXPECT_GE(plus.interruptsOnAt, 12 * Frame);
    EXPECT_EQ(plus.rmr2Writes, (Bytes{0xB8, 0xA0}));
    EXPECT_FALSE(plus.unlocked);
    expectPalette(plus, plusPaletteBytes(testInks()));
    expectOtherRegistersZero(plus);
    // The full screen's six registers, then the standard screen's after the key.
    ASSERT_EQ(plus.crtcWrites.size(), 12u);
    for (std::size_t k = 0; k < Overscan_Crtc.size(); ++k) {
        EXPECT_EQ(plus.crtcWrites[k], std::pair(Overscan_Crtc[k].reg, Overscan_Crtc[k].overscan));
        EXPECT_EQ(plus.crtcWrites[6 + k],
                  std::pair(Overscan_Crtc[k].reg, Overscan_Crtc[k].standard));
    }
    EXPECT_TRUE(std::equal(data.begin(), data.end(), plus.memory.begin() + Overscan_Start));
}

// Version 3, a 6128 Plus with 128 KB, whose start routine (outside the register page) sets the
// ASIC and parks with interrupts off; read back with its colours.
TEST(PlusSnapshot, IsAVersion3PlusThatSetsTheAsicWhenItStarts) {
    for (const ScreenLayout layout : {ScreenLayout::Standard, ScreenLayout::Overscan}) {
        const ScreenMode mode(0);
        PenPicture picture(screenPixels(mode, layout));
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = Pen(int(i / 7 % 16));
        const Bytes sna = snapshotOf(picture, {}, mode, layout, testInks());
        using namespace cpc::snapshot_field;
        ASSERT_EQ(sna.size(), 256u + 131072u);
        EXPECT_EQ(sna[Version], 3);
        EXPECT_EQ(sna[Cpc_Type], 3);
        EXPECT_EQ(sna[Dump_Size] | sna[Dump_Size + 1] << 8, 128);
        EXPECT_EQ(sna[Interrupts], 0);
        const int start = sna[Counter] | sna[Counter + 1] << 8;
        EXPECT_TRUE(start < 0x4000 || start >= 0x8000);

        PlusMachine plus;
        dirtyAsic(plus);
        std::copy(sna.begin() + 256, sna.begin() + 256 + 0x10000, plus.memory.begin());
        plus.setReg(regPC, std::uint16_t(start));
        plus.setReg(regSP, std::uint16_t(sna[Stack] | sna[Stack + 1] << 8));
        plus.runUntil(5 * Frame);
        expectPalette(plus, plusPaletteBytes(testInks()));
        expectOtherRegistersZero(plus);
        EXPECT_EQ(plus.rmr2Writes, (Bytes{0xB8, 0xA0}));
        EXPECT_LT(plus.interruptsOnAt, 0);

        const auto read = readSnapshot(sna);
        ASSERT_TRUE(std::holds_alternative<SnapshotPicture>(read));
        const auto& back = std::get<SnapshotPicture>(read);
        EXPECT_EQ(back.plusInks, testInks());
        EXPECT_EQ(back.layout, layout);
        EXPECT_EQ(back.picture, picture);
    }
}

TEST(PlusSnapshot, OnlyOurPlusRoutineGivesColoursBack) {
    const PenPicture picture(screenPixels(ScreenMode(0)), Pen(1));
    const Bytes standard = snapshotOf(picture, {}, ScreenMode(0), ScreenLayout::Standard);
    EXPECT_EQ(standard.size(), Snapshot_Size);
    EXPECT_FALSE(std::get<SnapshotPicture>(readSnapshot(standard)).plusInks);

    Bytes plus = snapshotOf(picture, {}, ScreenMode(0), ScreenLayout::Standard, testInks());
    using namespace cpc::snapshot_field;
    // Another start, the type not the Plus's, or a routine changed: no Plus colours.
    for (const auto change :
         {+[](Bytes& b) { b[Counter] = 0x10; }, +[](Bytes& b) { b[Cpc_Type] = 2; },
          +[](Bytes& b) { b[256 + Plus_Routine_Address + 1] ^= 0xFF; },
          +[](Bytes& b) {
              b[Counter + 1] = 0xFF;
              b[Counter] = 0xF0;
          }}) {
        Bytes changed = plus;
        change(changed);
        const auto read = readSnapshot(changed);
        ASSERT_TRUE(std::holds_alternative<SnapshotPicture>(read));
        EXPECT_FALSE(std::get<SnapshotPicture>(read).plusInks);
    }
}

// The screen's bytes then the palette's 17 words, little-endian as the ASIC takes them, through
// pasmo, z80asm and sdcc.
TEST(PlusSources, BuildIntoTheScreenAndThePalettesWords) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    QTemporaryDir folder;
    const PenPicture picture(screenPixels(ScreenMode(0)), Pen(5));
    const auto blocks =
        screenSourceBlocks(picture, {}, ScreenMode(0), ScreenLayout::Standard, testInks());
    ASSERT_EQ(blocks.size(), 2u);
    for (const auto notation : {cpc::SourceNotation::Assembler, cpc::SourceNotation::C})
        for (const cpc::SourceFile& file : cpc::sourceFiles(
                 blocks,
                 folder.filePath(notation == cpc::SourceNotation::C ? "plus" : "plus.asm")
                     .toStdString(),
                 notation)) {
            QFile out(QString::fromStdString(file.path));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.text.data(), qint64(file.text.size()));
        }
    Bytes expected = screenMemory(picture, ScreenMode(0));
    const Bytes palette = plusPaletteBytes(testInks());
    expected.insert(expected.end(), palette.begin(), palette.end());
    cpc::testing::expectSourcesBuildInto(folder.path(), "plus.asm", "plus", expected);
}

} // namespace
} // namespace prism
