#pragma once

#include "prismut/model/conversion_names.h"
#include "shared/model/plus_colors.h"
#include "shared/model/snapshot.h"

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace prism {

using cpc::Snapshot_Header_Size;
using cpc::Snapshot_Memory_Size;
using cpc::Snapshot_Size;

// Where the snapshot parks the Z80, interrupts off, on a JR $ that neither screen uses.
inline constexpr int Snapshot_Park_Address = 0x8000;

// A snapshot that an emulator opens on the picture in its inks: its bytes where the screen's
// layout puts them (the standard screen at &C000, the full screen at &0040..&7CFF), the gate
// array in the mode with both ROMs off and the pens' and border's colours (the border pen 0's),
// the CRTC set for that screen, the Z80 parked. With `plusInks`, a 6128 Plus's snapshot (version
// 3, type 3, 128 KB) whose Z80 starts at &8100 on the Plus routine's start, which sets the
// ASIC's palette and registers and parks where the loader would wait for a key.
std::vector<std::uint8_t>
snapshotOf(const PenPicture& picture, const cpc::Palette& penInks, ScreenMode mode,
           ScreenLayout layout, const std::optional<cpc::PlusPalette>& plusInks = std::nullopt);

// The picture a snapshot shows, read back.
struct SnapshotPicture {
    ScreenMode mode;
    ScreenLayout layout = ScreenLayout::Standard;
    cpc::Palette inks{};
    PenPicture picture;
    // A Plus snapshot of ours: the pens' colours its start routine gives the ASIC.
    std::optional<cpc::PlusPalette> plusInks;
};

// Why a snapshot was refused: not one (no "MV - SNA" or fewer bytes than a header and 64 KB),
// RAM kept in compressed blocks rather than dumped, the gate array in its Mode 3, or a screen
// that is neither the firmware's (80 bytes by 25 rows of 8 lines, anywhere in a 16 KB bank) nor
// the full screen's (96 by 34 at &0040).
enum class SnapshotFault { NotASnapshot, NoMemoryDump, ModeThree, OtherScreen };

// The picture of a snapshot's first 64 KB, each value it uses checked before it is used.
std::variant<SnapshotPicture, SnapshotFault> readSnapshot(std::span<const std::uint8_t> bytes);

} // namespace prism
