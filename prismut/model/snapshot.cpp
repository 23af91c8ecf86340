#include "snapshot.h"

#include "overscan_screen.h"
#include "plus_loader.h"
#include "screen_file.h"

#include <algorithm>
#include <array>

namespace prism {

namespace {

using namespace cpc::snapshot_field;
using cpc::Standard_Crtc;

constexpr std::array<std::uint8_t, 18> crtcOf(ScreenLayout layout) {
    std::array<std::uint8_t, 18> registers = Standard_Crtc;
    if (layout == ScreenLayout::Overscan)
        for (const CrtcSetting& setting : Overscan_Crtc)
            registers[setting.reg] = setting.overscan;
    return registers;
}

// The firmware colour of each of the gate array's 32 colour numbers (its number less &40): the
// 27 of the firmware's table, and the five that repeat one of them.
constexpr std::array<cpc::FirmwareColor, 32> Firmware_Of_Gate_Array = [] {
    std::array<cpc::FirmwareColor, 32> table{};
    for (int n = 0; n < cpc::FirmwareColor::Count; ++n)
        table[cpc::Gate_Array_Colors[n].number & 0x1F] = cpc::FirmwareColor(n);
    const std::pair<int, int> repeats[] = {
        {0x01, 13}, {0x08, 7}, {0x09, 25}, {0x10, 1}, {0x11, 19}};
    for (const auto& [number, firmware] : repeats)
        table[number] = cpc::FirmwareColor(firmware);
    return table;
}();

} // namespace

std::vector<std::uint8_t> snapshotOf(const PenPicture& picture, const cpc::Palette& penInks,
                                     ScreenMode mode, ScreenLayout layout,
                                     const std::optional<cpc::PlusPalette>& plusInks) {
    cpc::SnapshotState state;
    state.counter = Snapshot_Park_Address;
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        state.colours[std::size_t(pen)] = cpc::gateArrayColorOf(penInks[pen]).number;
    state.colours[16] = state.colours[0];
    state.mode = mode.number();
    state.crtc = crtcOf(layout);
    if (layout == ScreenLayout::Overscan) {
        const auto screen = overscanMemory(picture, mode);
        std::copy(screen.begin(), screen.end(), state.memory.begin() + Overscan_Start);
    } else {
        const auto screen = screenMemory(picture, mode);
        std::copy(screen.begin(), screen.end(), state.memory.begin() + 0xC000);
    }
    if (plusInks) {
        const auto routine = plusParkedRoutine(*plusInks);
        std::copy(routine.begin(), routine.end(), state.memory.begin() + Plus_Routine_Address);
        state.counter = Plus_Routine_Address;
        state.plus = true;
    } else {
        state.memory[Snapshot_Park_Address] = 0x18; // jr $
        state.memory[Snapshot_Park_Address + 1] = 0xFE;
    }
    return cpc::snapshotBytes(state);
}

std::variant<SnapshotPicture, SnapshotFault> readSnapshot(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Snapshot_Size ||
        !std::equal(cpc::Snapshot_Signature.begin(), cpc::Snapshot_Signature.end(), bytes.begin()))
        return SnapshotFault::NotASnapshot;
    // Version 3 may keep the RAM in compressed blocks after the header, its dump size then 0.
    const int dumpSize = bytes[Dump_Size] | bytes[Dump_Size + 1] << 8;
    if (dumpSize < 64) return SnapshotFault::NoMemoryDump;
    const int gateMode = bytes[Gate_Mode] & 3;
    if (gateMode == 3) return SnapshotFault::ModeThree;

    SnapshotPicture read;
    read.mode = ScreenMode(gateMode);
    const auto ram = bytes.subspan(Snapshot_Header_Size, Snapshot_Memory_Size);
    // A Plus snapshot of ours starts on the routine that sets the ASIC's palette: its colours.
    const int counter = bytes[Counter] | bytes[Counter + 1] << 8;
    if (bytes[Cpc_Type] == 3 && counter + Plus_Routine_Size <= Snapshot_Memory_Size)
        read.plusInks = plusPaletteOfRoutine(ram.subspan(std::size_t(counter), Plus_Routine_Size));
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        read.inks[pen] = Firmware_Of_Gate_Array[bytes[Pen_Colours + pen] & 0x1F];
    const auto crtc = bytes.subspan(Crtc_Registers, 18);
    const bool eightLines = crtc[9] == 7;
    const auto overscan = crtcOf(ScreenLayout::Overscan);
    if (eightLines && crtc[1] == overscan[1] && crtc[6] == overscan[6] &&
        crtc[12] == overscan[12] && crtc[13] == overscan[13]) {
        read.layout = ScreenLayout::Overscan;
        read.picture = pictureOfOverscanMemory(std::span<const std::uint8_t, Overscan_Size>(
                                                   ram.data() + Overscan_Start, Overscan_Size),
                                               read.mode);
        return read;
    }
    // The firmware's screen in any bank of 16 KB, from wherever its scrolling left the start.
    if (!eightLines || crtc[1] != Standard_Crtc[1] || crtc[6] != Standard_Crtc[6] ||
        (crtc[12] & 0x0C) != 0)
        return SnapshotFault::OtherScreen;
    const int bank = 0x4000 * ((crtc[12] >> 4) & 3);
    const int start = 2 * (((crtc[12] & 3) << 8) | crtc[13]);
    std::array<std::uint8_t, Screen_Memory_Size> screen{};
    for (int y = 0; y < Screen_Height; ++y)
        for (int x = 0; x < 80; ++x)
            screen[std::size_t((y % 8) * 2048 + (y / 8) * 80 + x)] =
                ram[std::size_t(bank + (y % 8) * 0x800 + ((start + (y / 8) * 80 + x) & 0x7FF))];
    read.picture = pictureOfScreenMemory(screen, read.mode);
    return read;
}

} // namespace prism
