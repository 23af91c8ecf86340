#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace cpc::ui {

// A JPEG as libjpeg decoded it, in 32 bits a pixel.
struct DecodedJpeg {
    QImage picture;
    // The coded data stopped before the picture did: libjpeg made the rest grey.
    bool ranOut = false;
};

// A JPEG decoded by libjpeg itself at eighths / 8 of its stored size (1 to 8, each side rounded
// up as libjpeg does), as stored; `picture` null when libjpeg cannot decode it or would need more
// than `memoryLimit` bytes of its own. The file's header must have been read and found readable
// first (cpc::readPictureHeader), so that its size and cost are known.
DecodedJpeg decodeJpeg(std::span<const std::uint8_t> file, int eighths, std::uint64_t memoryLimit);

} // namespace cpc::ui
