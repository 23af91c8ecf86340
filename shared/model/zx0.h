#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace cpc {

// ZX0, the forward "standard" format of version 2 (not the "classic" version 1, nor the backwards
// one): a stream of bytes read in order, with control bits in groups of eight taken MSB first,
// each group's byte fetched when its first bit is needed. The first block is a literal run
// without its flag bit; then one bit says what follows:
//   after a literal run:  0 a copy from the last offset, 1 a copy from a new offset;
//   after a copy:         0 a literal run,               1 a copy from a new offset.
// A literal run is gamma(length) and the bytes; a copy from the last offset is gamma(length); a
// copy from a new offset is gamma(MSB) with its data bits inverted, a byte whose upper seven bits
// are the LSB and whose bit 0 is the first bit of gamma(length - 1), then the rest of that gamma.
// The offset is MSB * 128 - LSB (1..32640), the last offset is 1 at the start, and MSB 256 ends
// the stream. gamma(v) is the interlaced Elias gamma code: for each bit of v after its leading 1,
// a 0 then that bit; then a 1.
inline constexpr std::size_t Zx0_Max_Offset = 32640;
inline constexpr std::size_t Zx0_Max_Unpacked = 65536; // what a Z80 can address

// The packed bytes of `raw` (at most Zx0_Max_Unpacked bytes): a stream of the fewest bits of all
// those this format can write for it. No stream holds zero bytes, so an empty `raw` packs into
// nothing, which unpacks into nothing.
std::vector<std::uint8_t> zx0Pack(std::span<const std::uint8_t> raw);
// The same, unless `stop` asks first: nothing then. A window packs so on a thread of its own.
std::optional<std::vector<std::uint8_t>> zx0Pack(std::span<const std::uint8_t> raw,
                                                 std::stop_token stop);

// The bytes `packed` unpacks into, when it is a whole stream (its end marker its last bits, no
// byte after it) of at most `maxUnpacked` bytes (Zx0_Max_Unpacked at most); nothing when it is
// not. Reads and writes only inside the two buffers, whatever the bytes.
std::optional<std::vector<std::uint8_t>> zx0Unpack(std::span<const std::uint8_t> packed,
                                                   std::size_t maxUnpacked);

// A binary file as a game loads it packed: after a valid AMSDOS header, its bytes packed and the
// header's lengths (24..25, 64..66) and checksum made the packed one's, every other field kept,
// so the file loads where the raw one did; a headerless file packed whole.
std::vector<std::uint8_t> zx0PackedFile(std::span<const std::uint8_t> file);
std::optional<std::vector<std::uint8_t>> zx0PackedFile(std::span<const std::uint8_t> file,
                                                       std::stop_token stop);

} // namespace cpc
