#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace prism {

// The 128-byte record AMSDOS puts in front of a disc file. The CPC takes it as a header only
// when bytes 67..68 hold the sum of bytes 0..66; otherwise the file counts as headerless.
struct AmsdosFile {
    std::string_view name;      // up to 8 characters, upper case
    std::string_view extension; // up to 3 characters
    std::uint8_t type;          // 0 BASIC, 1 protected, 2 binary
    std::uint16_t loadAddress;
    std::uint16_t length;
    std::uint16_t entryAddress;
};

inline constexpr std::uint8_t Amsdos_Binary = 2;

std::array<std::uint8_t, 128> amsdosHeader(const AmsdosFile& file);

// The sum of bytes 0..66, as bytes 67..68 must hold it.
std::uint16_t amsdosChecksum(const std::array<std::uint8_t, 128>& header);

} // namespace prism
