#pragma once

// A DATA disc as CP/M Plus leaves it once its directory is labelled and set up for date stamps,
// built byte by byte.
#include "shared/disc/amsdos_disc.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace cpc::disc::testing {

// The label's data byte: the stamps CP/M Plus keeps (bit 0 says the label is there).
inline constexpr std::uint8_t Create_Stamps = 0x10;
inline constexpr std::uint8_t Update_Stamps = 0x20;
inline constexpr std::uint8_t Access_Stamps = 0x40;

inline std::span<std::uint8_t, 32> entryOf(DataDisc& disc, int index) {
    return disc.block(index / 32).subspan(index % 32 * 32).first<32>();
}

// The 10 bytes the SFCB ending its record of four keeps for entry `index`: creation or access
// stamp, update stamp, password mode, a spare byte.
inline std::span<std::uint8_t, 10> stampsOf(DataDisc& disc, int index) {
    return entryOf(disc, index | 3).subspan(1 + index % 4 * 10).first<10>();
}

// Entry 0: the label GAME asking for `stamping`, with no password (blanks) and made and changed
// at one minute; entries 3, 7, ... 63: SFCBs with nothing stamped yet; the rest free.
inline DataDisc cpmPlusDisc(std::uint8_t stamping) {
    DataDisc disc = DataDisc::blank();
    const auto label = entryOf(disc, 0);
    std::fill(label.begin(), label.end(), 0);
    label[0] = 0x20;
    std::copy_n("GAME       ", 11, label.begin() + 1);
    label[12] = stamping | 1;
    std::fill_n(label.begin() + 16, 8, ' ');
    for (int at : {24, 28}) {
        const std::uint8_t stamp[] = {0x68, 0x42, 0x09, 0x30}; // 17 July 2024, 09:30
        std::copy(std::begin(stamp), std::end(stamp), label.begin() + at);
    }
    for (int index = 3; index < Directory_Entries; index += 4) {
        const auto sfcb = entryOf(disc, index);
        std::fill(sfcb.begin(), sfcb.end(), 0);
        sfcb[0] = 0x21;
    }
    return disc;
}

} // namespace cpc::disc::testing
