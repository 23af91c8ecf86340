#include "screen_header.h"

#include "shared/model/amsdos_header.h"

#include <algorithm>

namespace prism {

ScreenHeaderFault screenHeaderFault(std::span<const std::uint8_t, Header_Size> header) {
    const auto fields = cpc::readAmsdosHeader(header);
    if (!fields) return ScreenHeaderFault::Checksum;
    // The length is kept twice: the logical length at 24..25 and the file length at 64..66.
    const unsigned firmwareLength = header[24] | header[25] << 8;
    const bool screen = fields->type == cpc::Amsdos_Binary && fields->loadAddress == 0xC000 &&
                        fields->length == Screen_Memory_Size &&
                        firmwareLength == Screen_Memory_Size;
    return screen ? ScreenHeaderFault::None : ScreenHeaderFault::NotAScreen;
}

std::vector<std::uint8_t> screenFileNamed(std::vector<std::uint8_t> screenFile,
                                          const cpc::disc::AmsdosName& name) {
    // Byte 0 is the user; the name and its extension follow, blank-padded as AMSDOS keeps them.
    std::copy(name.name.begin(), name.name.end(), screenFile.begin() + 1);
    std::copy(name.extension.begin(), name.extension.end(), screenFile.begin() + 9);
    const std::uint16_t sum = cpc::amsdosChecksum(
        std::span<const std::uint8_t, Header_Size>(screenFile.data(), Header_Size));
    screenFile[67] = std::uint8_t(sum & 0xFF);
    screenFile[68] = std::uint8_t(sum >> 8);
    return screenFile;
}

} // namespace prism
