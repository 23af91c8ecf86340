#include "amsdos_header.h"

#include <numeric>

namespace prism {

namespace {

void putWord(std::array<std::uint8_t, 128>& header, int at, std::uint16_t value) {
    header[at] = static_cast<std::uint8_t>(value & 0xFF);
    header[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

std::uint16_t amsdosChecksum(const std::array<std::uint8_t, 128>& header) {
    return static_cast<std::uint16_t>(std::accumulate(header.begin(), header.begin() + 67, 0u));
}

std::array<std::uint8_t, 128> amsdosHeader(const AmsdosFile& file) {
    std::array<std::uint8_t, 128> header{};
    header[0] = 0; // user 0
    for (int i = 0; i < 8; ++i)
        header[1 + i] = i < int(file.name.size()) ? file.name[i] : ' ';
    for (int i = 0; i < 3; ++i)
        header[9 + i] = i < int(file.extension.size()) ? file.extension[i] : ' ';
    header[18] = file.type;
    putWord(header, 19, file.length);
    putWord(header, 21, file.loadAddress);
    putWord(header, 24, file.length);
    putWord(header, 26, file.entryAddress);
    header[64] = static_cast<std::uint8_t>(file.length & 0xFF); // 24-bit real length
    header[65] = static_cast<std::uint8_t>(file.length >> 8);
    header[66] = 0;
    putWord(header, 67, amsdosChecksum(header));
    return header;
}

} // namespace prism
