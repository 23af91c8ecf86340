#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cpc {

// A version 2 snapshot (".sna"): a 256-byte header of the CPC's state, then its 64 KB of RAM.
inline constexpr std::size_t Snapshot_Header_Size = 256;
inline constexpr std::size_t Snapshot_Memory_Size = 0x10000;
inline constexpr std::size_t Snapshot_Size = Snapshot_Header_Size + Snapshot_Memory_Size;
inline constexpr std::size_t Plus_Snapshot_Size = Snapshot_Header_Size + 2 * Snapshot_Memory_Size;
inline constexpr std::string_view Snapshot_Signature = "MV - SNA";

// The header's fields the suite writes and reads, by offset.
namespace snapshot_field {
inline constexpr int Version = 0x10, Interrupts = 0x1B, Stack = 0x21, Counter = 0x23,
                     Interrupt_Mode = 0x25, Pen_Colours = 0x2F, Border_Colour = 0x3F,
                     Gate_Mode = 0x40, Ram_Configuration = 0x41, Crtc_Registers = 0x43,
                     Ppi_Control = 0x59, Psg_Registers = 0x5B, Dump_Size = 0x6B, Cpc_Type = 0x6D;
}

// The firmware's CRTC R0..R17 for the standard screen at &C000.
inline constexpr std::array<std::uint8_t, 18> Standard_Crtc{63, 40, 46, 0x8E, 38, 0, 25, 30, 0,
                                                            7,  0,  0,  0x30, 0,  0, 0,  0,  0};

// What an emulator opening the snapshot starts from: interrupts off in IM 1, the Z80 at `counter`
// with its stack at `stack`, the gate array in `mode` with both ROMs off and the pens' and
// border's colours (gate-array numbers, with or without their &40), the CRTC's registers, RAM
// configuration 0, the PPI's ports set as the firmware leaves them, the PSG silent.
struct SnapshotState {
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(Snapshot_Memory_Size, 0);
    std::uint16_t counter = 0;
    std::uint16_t stack = 0xBFF0;
    int mode = 0;
    std::array<std::uint8_t, 17> colours{}; // pens 0..15, then the border
    std::array<std::uint8_t, 18> crtc = Standard_Crtc;
    // A 6128 Plus: version 3, CPC type 3 and 128 KB of RAM, the banks above 64 KB zeros (an
    // emulator takes the Plus from the type alone; the ASIC is for the code at `counter` to set).
    bool plus = false;
};

std::vector<std::uint8_t> snapshotBytes(const SnapshotState& state);

} // namespace cpc
