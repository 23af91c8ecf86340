#pragma once

#include "shared/model/amsdos_header.h"
#include "shared/model/source_text.h"
#include "shared/model/zx0.h"
#include "shared/tests/source_tools.h"
#include "shared/tests/z80_machine.h"

#include <QTemporaryDir>

// The project's Z80 unpacking routine, assembled by pasmo, run on z80ex over packed blocks.
namespace cpc::testing {

inline constexpr std::uint16_t Zx0_Routine_Address = 0xF000;

// The bytes pasmo makes of a routine's source at Zx0_Routine_Address; none when it fails.
inline Bytes routineBytes(const std::string& text) {
    QTemporaryDir folder;
    QFile source(folder.filePath("unpack.asm"));
    if (!source.open(QIODevice::WriteOnly)) return {};
    source.write(("org 0f000h\n" + text).c_str());
    source.close();
    if (runTool(folder.path(), "pasmo", {"unpack.asm", "unpack.bin"})) return {};
    return fileBytes(folder.filePath("unpack.bin"));
}

inline Bytes zx0RoutineBytes(SourceNotation notation = SourceNotation::Assembler) {
    return routineBytes(zx0UnpackerSource(notation));
}

struct Unpacked {
    Bytes bytes;                // what the routine wrote at the destination
    bool returned = false;      // it returned, with HL past the block and DE past the bytes
    bool keptAround = false;    // the bytes on either side of the destination kept
    bool keptRegisters = false; // IX, IY and the alternate registers as they were
    long long tStates = 0;
};

// Runs the routine on `packed`, loaded to end below the routine, into `size` bytes at &0100.
inline Unpacked unpackOnZ80(const Bytes& routine, const Bytes& packed, std::size_t size) {
    constexpr std::uint16_t Destination = 0x0100, Untouched = 0xA5;
    Z80Machine z80;
    z80.memory.fill(Untouched);
    z80.load(Zx0_Routine_Address, routine);
    const auto source = static_cast<std::uint16_t>(Zx0_Routine_Address - packed.size());
    z80.load(source, packed);
    const auto run = z80.call(Zx0_Routine_Address, {source, Destination}, 200'000'000);
    Unpacked result;
    result.bytes.assign(z80.memory.begin() + Destination, z80.memory.begin() + Destination + size);
    result.returned =
        run.returned && run.after.hl == Zx0_Routine_Address && run.after.de == Destination + size;
    result.keptAround =
        z80.memory[Destination - 1] == Untouched && z80.memory[Destination + size] == Untouched;
    result.keptRegisters = run.keptIndexAndAlternates;
    result.tStates = run.tStates;
    return result;
}

// What a --zx0 line wrote: `packedFile` holds the AMSDOS header of `rawFile` with the packed
// length, then bytes that the routine the line wrote to `decoder` unpacks on a Z80 into the
// raw file's.
inline void expectPackedBinary(const QString& folder, const QString& packedFile,
                               const QString& rawFile, const QString& decoder) {
    const Bytes packed = fileBytes(QDir(folder).filePath(packedFile));
    const Bytes raw = fileBytes(QDir(folder).filePath(rawFile));
    const auto packedHeader = readAmsdosHeader(packed);
    const auto rawHeader = readAmsdosHeader(raw);
    ASSERT_TRUE(packedHeader && rawHeader) << packedFile.toStdString();
    EXPECT_EQ(packedHeader->length, packed.size() - Amsdos_Header_Size);
    EXPECT_EQ(packedHeader->loadAddress, rawHeader->loadAddress);
    EXPECT_EQ(packedHeader->type, rawHeader->type);
    EXPECT_LT(packed.size(), raw.size());

    const Bytes routine = fileBytes(QDir(folder).filePath(decoder));
    const Bytes block(packed.begin() + Amsdos_Header_Size, packed.end());
    const Bytes expected(raw.begin() + Amsdos_Header_Size, raw.end());
    const Unpacked unpacked = unpackOnZ80(routineBytes(std::string(routine.begin(), routine.end())),
                                          block, expected.size());
    EXPECT_TRUE(unpacked.returned && unpacked.keptAround && unpacked.keptRegisters)
        << packedFile.toStdString();
    EXPECT_EQ(unpacked.bytes, expected) << packedFile.toStdString();
}

// The --zx0 sources `assemblerFile` and `cBase` build into the raw sources' bytes `raw` packed,
// but for their last `unpacked` bytes (the inks), kept as they are after them.
inline void expectPackedSources(const QString& folder, const QString& assemblerFile,
                                const QString& cBase, const Bytes& raw, std::size_t unpacked = 0) {
    const auto end = raw.end() - static_cast<long>(unpacked);
    Bytes expected = zx0Pack(Bytes(raw.begin(), end));
    expected.insert(expected.end(), end, raw.end());
    expectSourcesBuildInto(folder, assemblerFile, cBase, expected);
}

} // namespace cpc::testing
