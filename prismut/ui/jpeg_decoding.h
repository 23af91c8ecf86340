#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace prism::ui {

// A JPEG decoded by libjpeg itself at eighths / 8 of its stored size (1 to 8, each side rounded
// up as libjpeg does), as stored, in 32 bits a pixel; null when libjpeg cannot decode it or
// would need more than `memoryLimit` bytes of its own. The file's header must have been read
// and found readable first (cpc::readPictureHeader), so that its size and cost are known.
struct DecodedJpeg {
    QImage picture;
    // The coded data stopped before the picture did: libjpeg made the rest grey.
    bool ranOut = false;
};
DecodedJpeg decodeJpeg(std::span<const std::uint8_t> file, int eighths, std::uint64_t memoryLimit);

} // namespace prism::ui
