#include "amsdos_header.h"

#include "little_endian.h"

#include <algorithm>
#include <numeric>

namespace cpc {

namespace {

std::uint16_t wordAt(std::span<const std::uint8_t> bytes, int at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

std::uint16_t amsdosChecksum(std::span<const std::uint8_t, Amsdos_Header_Size> header) {
    return static_cast<std::uint16_t>(std::accumulate(header.begin(), header.begin() + 67, 0u));
}

AmsdosHeader amsdosHeader(const AmsdosFile& file) {
    AmsdosHeader header{};
    header[0] = 0; // user 0
    for (int i = 0; i < 8; ++i)
        header[1 + i] = i < int(file.name.size()) ? file.name[i] : ' ';
    for (int i = 0; i < 3; ++i)
        header[9 + i] = i < int(file.extension.size()) ? file.extension[i] : ' ';
    header[18] = file.type;
    putWord(header, 19, file.blockLength);
    putWord(header, 21, file.loadAddress);
    putWord(header, 24, file.length);
    putWord(header, 26, file.entryAddress);
    header[64] = static_cast<std::uint8_t>(file.length & 0xFF); // 24-bit real length
    header[65] = static_cast<std::uint8_t>(file.length >> 8);
    header[66] = 0;
    putWord(header, 67, amsdosChecksum(header));
    return header;
}

std::optional<ReadHeader> readAmsdosHeader(std::span<const std::uint8_t> file) {
    if (file.size() < Amsdos_Header_Size) return std::nullopt;
    const auto header = file.first<Amsdos_Header_Size>();
    if (wordAt(file, 67) != amsdosChecksum(header)) return std::nullopt;
    return ReadHeader{file[18], wordAt(file, 21),
                      static_cast<std::uint32_t>(file[64] | file[65] << 8 | file[66] << 16),
                      wordAt(file, 26)};
}

bool hasDamagedHeader(std::span<const std::uint8_t> file) {
    if (file.size() < Amsdos_Header_Size || readAmsdosHeader(file)) return false;
    const auto printable = [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; };
    return file[0] <= 15 && std::all_of(file.begin() + 1, file.begin() + 12, printable) &&
           std::all_of(file.begin() + 12, file.begin() + 18, [](std::uint8_t c) { return c == 0; });
}

} // namespace cpc
