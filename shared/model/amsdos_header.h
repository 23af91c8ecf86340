#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cpc {

inline constexpr std::size_t Amsdos_Header_Size = 128;
using AmsdosHeader = std::array<std::uint8_t, Amsdos_Header_Size>;

// The 128-byte record AMSDOS puts in front of a binary disc file. The CPC takes it as a header
// only when bytes 67..68 hold the sum of bytes 0..66; otherwise the file counts as headerless.
struct AmsdosFile {
    std::string_view name;      // up to 8 characters, upper case
    std::string_view extension; // up to 3 characters
    std::uint8_t type;          // 0 BASIC, 1 protected, 2 binary
    std::uint16_t loadAddress;
    std::uint16_t length;
    std::uint16_t entryAddress;
    // Bytes 19..20, the length of a cassette block: the CPC 6128 writes 0 there on disc.
    std::uint16_t blockLength = 0;
};

inline constexpr std::uint8_t Amsdos_Binary = 2;

// User 0, name, type, load address, the length at 24..25 and 64..66, entry, checksum; every
// other byte 0.
AmsdosHeader amsdosHeader(const AmsdosFile& file);

// The sum of bytes 0..66, as bytes 67..68 must hold it.
std::uint16_t amsdosChecksum(std::span<const std::uint8_t, Amsdos_Header_Size> header);

// The fields of a valid header at the start of a file; nothing when the file is headerless.
struct ReadHeader {
    std::uint8_t type;
    std::uint16_t loadAddress;
    std::uint32_t length; // bytes 64..66
    std::uint16_t entryAddress;
};
std::optional<ReadHeader> readAmsdosHeader(std::span<const std::uint8_t> file);

// A header whose checksum is wrong: the CPC takes the file as headerless, but its first record
// is plainly one (a name of printable characters, zeros after it). Worth telling the user.
bool hasDamagedHeader(std::span<const std::uint8_t> file);

} // namespace cpc
