#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace prism {

// The picture formats whose headers we read ourselves before a decoder sees the file.
// Other: no signature of ours (a text format such as XPM, say).
enum class PictureFormat { Other, Bmp, Ico, Gif, Jpeg, Png, Netpbm };

// How many samples a JPEG component has per 8 x 8 block of the largest one, each way (1 to 4).
struct JpegSampling {
    int horizontal;
    int vertical;
    bool operator==(const JpegSampling&) const = default;
};

// What a picture file says of itself, read from its bytes without decoding a pixel.
struct PictureHeader {
    PictureFormat format = PictureFormat::Other;
    // The signature is followed by a header the decoders take: a size above 0 and a kind of
    // pixel data they know. Otherwise the file is refused, whatever its size.
    bool readable = false;
    // The file ends before the picture does: in its header, in the pixel data its header
    // announces, or before its end mark (a JPEG's EOI, a GIF's trailer, a PNG's IEND). Bytes
    // after a whole picture do not count.
    bool cutShort = false;
    // The size the decoder makes its picture: a GIF's canvas, an icon's first image.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Bytes a decoded pixel takes: 4, or 8 for a PNG of 16-bit samples.
    int bytesPerPixel = 4;
    // JPEG only. libjpeg holds every DCT coefficient of the picture, whatever size it decodes
    // it at, when the picture is progressive or its first scan leaves out a component.
    bool progressive = false;
    bool interleaved = true;
    std::vector<JpegSampling> components;
};

// The header of a picture file: the whole file, or its start (then it is cut short).
PictureHeader readPictureHeader(std::span<const std::uint8_t> file);

// One side of a JPEG decoded at eighths / 8 of its size (1 to 8), as libjpeg rounds it.
std::uint32_t jpegScaledLength(std::uint32_t length, int eighths);

// Bytes of memory the decoder takes for the picture (a JPEG decoded at eighths / 8 of its size,
// every other format decoded whole): the decoded pixels, and a JPEG's coefficients when it holds
// them all, 2 bytes per sample of each component at its own sampling.
std::uint64_t decodingMemory(const PictureHeader& header, int eighths = 8);

} // namespace prism
