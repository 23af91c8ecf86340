#include "prismut/model/overscan_loader.h"
#include "prismut/model/overscan_screen.h"
#include "shared/tests/source_tools.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <z80ex/z80ex.h>

namespace prism {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t Basic = 0xA000; // where the CALL from BASIC returns
constexpr std::uint16_t Cas_In_Open = 0xBC77, Cas_In_Direct = 0xBC83, Cas_In_Close = 0xBC7A,
                        Km_Wait_Key = 0xBB18;

// A CPC reduced to its RAM, the CRTC's two ports and the four firmware entries the routine calls,
// each answered here as the firmware would: the disc holds one file, `name`, whose data is `file`.
struct Cpc {
    std::array<std::uint8_t, 0x10000> memory{};
    std::string name;
    Bytes file;
    bool readFails = false;

    std::vector<std::string> calls;
    std::string opened;
    std::uint16_t buffer = 0;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> outs;
    std::size_t outsBeforeKey = 0;
    enum class End { Running, ReturnedToBasic, Restarted } end = End::Running;
};

Z80EX_BYTE readMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* cpc) {
    return static_cast<Cpc*>(cpc)->memory[address];
}
void writeMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* cpc) {
    static_cast<Cpc*>(cpc)->memory[address] = value;
}
Z80EX_BYTE readPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) {
    return 0xFF;
}
void writePort(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* cpc) {
    static_cast<Cpc*>(cpc)->outs.emplace_back(port, value);
}
Z80EX_BYTE readInterrupt(Z80EX_CONTEXT*, void*) {
    return 0xFF;
}

// Answers a firmware entry: sets the carry as asked and returns to the caller.
void answer(Z80EX_CONTEXT* z80, Cpc& cpc, bool carry) {
    const std::uint16_t sp = z80ex_get_reg(z80, regSP);
    z80ex_set_reg(z80, regPC, std::uint16_t(cpc.memory[sp] | cpc.memory[sp + 1] << 8));
    z80ex_set_reg(z80, regSP, std::uint16_t(sp + 2));
    const std::uint16_t af = z80ex_get_reg(z80, regAF);
    z80ex_set_reg(z80, regAF, std::uint16_t(carry ? af | 1 : af & ~1));
}

// Runs the routine loaded at &8000, as CALL &8000 starts it, until it returns to BASIC or
// restarts the CPC.
void run(Cpc& cpc, const Bytes& routine) {
    std::copy(routine.begin(), routine.end(), cpc.memory.begin() + 0x8000);
    Z80EX_CONTEXT* z80 = z80ex_create(readMemory, &cpc, writeMemory, &cpc, readPort, &cpc,
                                      writePort, &cpc, readInterrupt, &cpc);
    cpc.memory[0xBFF0] = Basic & 0xFF;
    cpc.memory[0xBFF1] = Basic >> 8;
    z80ex_set_reg(z80, regSP, 0xBFF0);
    z80ex_set_reg(z80, regPC, 0x8000);
    for (int steps = 0; steps < 100000 && cpc.end == Cpc::End::Running; ++steps) {
        const std::uint16_t pc = z80ex_get_reg(z80, regPC);
        const std::uint16_t hl = z80ex_get_reg(z80, regHL);
        switch (pc) {
        case Basic:
            cpc.end = Cpc::End::ReturnedToBasic;
            break;
        case 0x0000:
            cpc.end = Cpc::End::Restarted;
            break;
        case Cas_In_Open: {
            cpc.calls.push_back("CAS IN OPEN");
            const int length = z80ex_get_reg(z80, regBC) >> 8;
            cpc.opened.assign(cpc.memory.begin() + hl, cpc.memory.begin() + hl + length);
            cpc.buffer = z80ex_get_reg(z80, regDE);
            answer(z80, cpc, cpc.opened == cpc.name);
            break;
        }
        case Cas_In_Direct:
            cpc.calls.push_back("CAS IN DIRECT");
            if (!cpc.readFails)
                std::copy(cpc.file.begin(), cpc.file.end(), cpc.memory.begin() + hl);
            answer(z80, cpc, !cpc.readFails);
            break;
        case Cas_In_Close:
            cpc.calls.push_back("CAS IN CLOSE");
            answer(z80, cpc, true);
            break;
        case Km_Wait_Key:
            cpc.calls.push_back("KM WAIT KEY");
            cpc.outsBeforeKey = cpc.outs.size();
            answer(z80, cpc, true);
            break;
        default:
            z80ex_step(z80);
        }
    }
    z80ex_destroy(z80);
}

// The CRTC writes of a table of settings: &BCxx selects register xx, &BDxx writes value xx.
std::vector<std::pair<std::uint16_t, std::uint8_t>> crtcWrites(bool overscan) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> writes;
    for (const CrtcSetting& s : Overscan_Crtc) {
        const std::uint8_t value = overscan ? s.overscan : s.standard;
        writes.emplace_back(std::uint16_t(0xBC00 | s.reg), s.reg);
        writes.emplace_back(std::uint16_t(0xBD00 | value), value);
    }
    return writes;
}

TEST(OverscanRoutine, LoadsThePictureShowsItUntilAKeyThenRestarts) {
    Cpc cpc;
    cpc.name = "TITLE.BIN";
    for (std::size_t i = 0; i < Overscan_Size; ++i)
        cpc.file.push_back(std::uint8_t(i * 7 + 1));
    run(cpc, overscanRoutine("TITLE.BIN"));
    EXPECT_EQ(cpc.end, Cpc::End::Restarted);
    EXPECT_EQ(cpc.calls, (std::vector<std::string>{"CAS IN OPEN", "CAS IN DIRECT", "CAS IN CLOSE",
                                                   "KM WAIT KEY"}));
    EXPECT_EQ(cpc.opened, "TITLE.BIN");
    // The open's 2 KB buffer lies above the routine and below HIMEM.
    EXPECT_GE(cpc.buffer, 0x8000 + overscanRoutine("TITLE.BIN").size());
    EXPECT_LE(cpc.buffer + 0x800, 0xA67B);
    EXPECT_TRUE(std::equal(cpc.file.begin(), cpc.file.end(), cpc.memory.begin() + 0x40));
    EXPECT_TRUE(std::all_of(cpc.memory.begin(), cpc.memory.begin() + 0x40,
                            [](std::uint8_t b) { return b == 0; }));
    // The full screen's values while the key is awaited, the firmware's once it is pressed.
    const auto full = crtcWrites(true), standard = crtcWrites(false);
    ASSERT_EQ(cpc.outs.size(), full.size() + standard.size());
    EXPECT_EQ(cpc.outsBeforeKey, full.size());
    EXPECT_TRUE(std::equal(full.begin(), full.end(), cpc.outs.begin()));
    EXPECT_TRUE(std::equal(standard.begin(), standard.end(), cpc.outs.begin() + full.size()));
    EXPECT_EQ(full[1], (std::pair<std::uint16_t, std::uint8_t>{0xBD30, 48}));
    EXPECT_EQ(full[9], (std::pair<std::uint16_t, std::uint8_t>{0xBD0C, 0x0C}));
}

TEST(OverscanRoutine, AFileThatCannotBeReadChangesNoCrtcRegister) {
    const struct {
        const char* onDisc;
        bool readFails;
        Cpc::End end;
        std::vector<std::string> calls;
    } cases[] = {
        // BASIC is still there when the file is missing: back to it, after AMSDOS's message.
        {"OTHER.BIN", false, Cpc::End::ReturnedToBasic, {"CAS IN OPEN"}},
        // A read that fails half-way has overwritten BASIC.
        {"SCREEN.BIN", true, Cpc::End::Restarted, {"CAS IN OPEN", "CAS IN DIRECT", "CAS IN CLOSE"}},
    };
    for (const auto& c : cases) {
        Cpc cpc;
        cpc.name = c.onDisc;
        cpc.readFails = c.readFails;
        run(cpc, overscanRoutine("SCREEN.BIN"));
        EXPECT_EQ(cpc.end, c.end) << c.onDisc;
        EXPECT_EQ(cpc.calls, c.calls) << c.onDisc;
        EXPECT_TRUE(cpc.outs.empty()) << c.onDisc;
    }
}

TEST(OverscanRoutine, PasmoAndZ80asmAssembleItsSourceIntoItsBytes) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(OVERSCAN_ROUTINE_SOURCE, folder.filePath("routine.asm")));
    const auto result = cpc::testing::assembled(folder.path(), "routine.asm");
    ASSERT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    EXPECT_EQ(result.pasmo, overscanRoutine("SCREEN.BIN"));
    EXPECT_EQ(result.z80asm, result.pasmo);
}

TEST(OverscanRoutine, AssembledRoutineKeepsTheBytesOfTheHandMadeOne) {
    // The routine for TITLE.BIN as the program wrote it before its source was assembled by the
    // build: the name's length patched into `ld b,9`, the name at the end.
    const Bytes before{
        0x21, 0x53, 0x80, 0x06, 0x09, 0x11, 0x00, 0x90, 0xCD, 0x77, 0xBC, 0xD0, 0x21, 0x40,
        0x00, 0xCD, 0x83, 0xBC, 0xF5, 0xCD, 0x7A, 0xBC, 0xF1, 0x30, 0x0F, 0x21, 0x3B, 0x80,
        0xCD, 0x29, 0x80, 0xCD, 0x18, 0xBB, 0x21, 0x47, 0x80, 0xCD, 0x29, 0x80, 0xC7, 0x16,
        0x06, 0x06, 0xBC, 0x4E, 0xED, 0x49, 0x23, 0x06, 0xBD, 0x4E, 0xED, 0x49, 0x23, 0x15,
        0x20, 0xF1, 0xC9, 0x01, 0x30, 0x02, 0x32, 0x06, 0x22, 0x07, 0x23, 0x0C, 0x0C, 0x0D,
        0x20, 0x01, 0x28, 0x02, 0x2E, 0x06, 0x19, 0x07, 0x1E, 0x0C, 0x30, 0x0D, 0x00, 0x54,
        0x49, 0x54, 0x4C, 0x45, 0x2E, 0x42, 0x49, 0x4E,
    };
    EXPECT_EQ(overscanRoutine("TITLE.BIN"), before);
}

TEST(OverscanRoutine, LoaderLowersHimemLoadsTheRoutineAndCallsIt) {
    cpc::Palette inks{};
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        inks[pen] = cpc::FirmwareColor(pen + 3);
    EXPECT_EQ(overscanLoaderListing(inks, "TITLEOVS.BIN", cpc::ScreenMode(1)),
              "10 MODE 1:BORDER 3\r\n20 INK 0,3:INK 1,4:INK 2,5:INK 3,6\r\n30 MEMORY &7FFF\r\n"
              "40 LOAD\"TITLEOVS.BIN\",&8000\r\n50 CALL &8000\r\n");
}

} // namespace
} // namespace prism
