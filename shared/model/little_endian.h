#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace cpc {

// A 16-bit word as the Z80 keeps it, low byte first, at `at`.
inline void putWord(std::span<std::uint8_t> bytes, std::size_t at, int word) {
    bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((word >> 8) & 0xFF);
}

} // namespace cpc
