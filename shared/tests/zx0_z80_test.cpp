#include "shared/model/zx0_unpack.h"
#include "shared/tests/zx0_cases.h"
#include "shared/tests/zx0_routine.h"

#include <gtest/gtest.h>

namespace cpc::testing {
namespace {

TEST(Zx0Routine, EachNotationAssemblesIntoTheSameRoutine) {
    if (!haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm and sdcc are not installed";
    const Bytes routine = zx0RoutineBytes();
    ASSERT_FALSE(routine.empty());
    EXPECT_EQ(zx0RoutineBytes(SourceNotation::SceneAmpersand), routine);
    EXPECT_EQ(zx0RoutineBytes(SourceNotation::SceneHash), routine);

    QTemporaryDir folder;
    QFile source(folder.filePath("unpack.asm"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(("org 0f000h\n" + zx0UnpackerSource(SourceNotation::Assembler)).c_str());
    source.close();
    EXPECT_EQ(runTool(folder.path(), "z80asm", {"-o", "unpack.bin", "unpack.asm"}), std::nullopt);
    EXPECT_EQ(fileBytes(folder.filePath("unpack.bin")), routine);
}

// Every game that unpacks carries the routine beside its data: 70 bytes at the most.
// As the build assembled it.
TEST(Zx0Routine, TakesAtMostSeventyBytes) {
    EXPECT_LE(cpc::generated::zx0_unpack::Code.size(), 70u);
}

// Every packed block that fits beside its bytes in 64 KB, unpacked by the routine on a Z80.
TEST(Zx0Routine, UnpacksEachBlockOnAZ80) {
    if (!haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm and sdcc are not installed";
    const Bytes routine = zx0RoutineBytes();
    ASSERT_FALSE(routine.empty());
    for (const auto& c : zx0Cases()) {
        const Bytes packed = zx0Pack(c.raw);
        if (c.raw.empty() || 0x0100 + c.raw.size() + packed.size() > Zx0_Routine_Address) continue;
        const Unpacked unpacked = unpackOnZ80(routine, packed, c.raw.size());
        EXPECT_TRUE(unpacked.returned) << c.name;
        EXPECT_TRUE(unpacked.keptAround) << c.name;
        EXPECT_TRUE(unpacked.keptRegisters) << c.name;
        EXPECT_EQ(unpacked.bytes, c.raw) << c.name;
    }
}

} // namespace
} // namespace cpc::testing
