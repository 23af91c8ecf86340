#include "screen_header.h"

#include "shared/model/amsdos_header.h"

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

} // namespace prism
