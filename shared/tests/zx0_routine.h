#pragma once

#include "shared/model/source_text.h"
#include "shared/model/zx0.h"
#include "shared/tests/source_tools.h"
#include "shared/tests/z80_machine.h"

#include <QTemporaryDir>

// The project's Z80 unpacking routine, assembled by pasmo, run on z80ex over packed blocks.
namespace cpc::testing {

inline constexpr std::uint16_t Zx0_Routine_Address = 0xF000;

// The routine's bytes at Zx0_Routine_Address, as pasmo makes them of the exported source.
inline Bytes zx0RoutineBytes(SourceNotation notation = SourceNotation::Assembler) {
    QTemporaryDir folder;
    QFile source(folder.filePath("unpack.asm"));
    if (!source.open(QIODevice::WriteOnly)) return {};
    source.write(("org 0f000h\n" + zx0UnpackerSource(notation)).c_str());
    source.close();
    if (runTool(folder.path(), "pasmo", {"unpack.asm", "unpack.bin"})) return {};
    return fileBytes(folder.filePath("unpack.bin"));
}

struct Unpacked {
    Bytes bytes;             // what the routine wrote at the destination
    bool returned = false;   // it returned, with HL past the block and DE past the bytes
    bool keptAround = false; // the bytes on either side of the destination kept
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
    result.tStates = run.tStates;
    return result;
}

} // namespace cpc::testing
