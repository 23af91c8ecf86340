#include "snapshot.h"

#include "little_endian.h"

#include <algorithm>

namespace cpc {

std::vector<std::uint8_t> snapshotBytes(const SnapshotState& state) {
    using namespace snapshot_field;
    std::vector<std::uint8_t> bytes(state.plus ? Plus_Snapshot_Size : Snapshot_Size, 0);
    std::copy(Snapshot_Signature.begin(), Snapshot_Signature.end(), bytes.begin());
    bytes[Version] = state.plus ? 3 : 2;
    bytes[Interrupts] = bytes[Interrupts + 1] = 0;
    putWord(bytes, Stack, state.stack);
    putWord(bytes, Counter, state.counter);
    bytes[Interrupt_Mode] = 1;
    for (std::size_t pen = 0; pen < 16; ++pen)
        bytes[Pen_Colours + pen] = state.colours[pen] & 0x1F;
    bytes[Border_Colour] = state.colours[16] & 0x1F;
    bytes[Gate_Mode] = std::uint8_t(state.mode | 0x0C);
    bytes[Ram_Configuration] = 0;
    std::copy(state.crtc.begin(), state.crtc.end(), bytes.begin() + Crtc_Registers);
    bytes[Ppi_Control] = 0x82;
    bytes[Psg_Registers + 7] = 0x3F; // every channel's tone and noise off
    putWord(bytes, Dump_Size, state.plus ? 128 : 64);
    bytes[Cpc_Type] = state.plus ? 3 : 2;
    std::copy(state.memory.begin(), state.memory.end(), bytes.begin() + Snapshot_Header_Size);
    return bytes;
}

} // namespace cpc
