#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cpc {

// The picture formats whose headers we read ourselves before a decoder sees the file.
// Other: no signature of ours (a text format such as XPM, say).
enum class PictureFormat { Other, Bmp, Ico, Gif, Jpeg, Png, Netpbm };

// How many samples a JPEG component has per 8 x 8 block of the largest one, each way (1 to 4).
struct JpegSampling {
    int horizontal;
    int vertical;
    bool operator==(const JpegSampling&) const = default;
};

// The pixels as Qt's reader hands them over, which sets what a decoded pixel costs and whether
// the smooth scaling of a fitting copies the picture into a format of its own first.
enum class DecodedPixels {
    Mono,    // 1 bit and a colour table
    Indexed, // 8 bits: a colour table, or grey
    Grey16,
    Rgb,    // 32 bits, opaque
    Argb,   // 32 bits with alpha
    Rgb64,  // 16 bits a sample, opaque
    Rgba64, // 16 bits a sample with alpha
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
    // JPEG only, with cutShort: the file ends in the coded data of a Huffman-coded scan that
    // completes the picture, where only its EOI may be missing (libjpeg decodes such a file
    // whole, with a warning); whether that scan's data are all there only decoding tells.
    bool endsInLastScan = false;
    // The size the decoder makes its picture: a GIF's canvas, an icon's first image.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    DecodedPixels pixels = DecodedPixels::Rgb;
    // The decoder holds a second copy of the picture, of 32 bits a pixel, while it decodes: a
    // GIF's canvas under a first image to restore, an icon's colours before its mask is applied.
    bool decoderCopy = false;
    // JPEG only. libjpeg holds every DCT coefficient of the picture, whatever size it decodes
    // it at, when the picture is progressive or its first scan leaves out a component.
    bool progressive = false;
    bool interleaved = true;
    std::vector<JpegSampling> components;
    // JPEG only: how its EXIF data says the stored picture is turned (1 to 8, EXIF's numbers:
    // 1 upright as stored, 3 upside down, 6 to be turned a quarter clockwise, 8 anticlockwise;
    // 2, 4, 5 and 7 mirrored too); 1 without EXIF data.
    int orientation = 1;
};

// The header of a picture file: the whole file, or its start (then it is cut short).
PictureHeader readPictureHeader(std::span<const std::uint8_t> file);

// One side of a JPEG decoded at eighths / 8 of its size (1 to 8), as libjpeg rounds it.
std::uint32_t jpegScaledLength(std::uint32_t length, int eighths);

// Bytes of memory a picture takes from its decoding to its fitting (a JPEG decoded at eighths / 8
// of its size, every other format decoded whole): the decoded pixels, what the decoder holds
// beside them (a JPEG's coefficients when it keeps them all, 2 bytes per sample of each
// component at its own sampling; a second copy), and the copy and conversion Qt's smooth scaling
// makes of a picture in a format it does not scale.
std::uint64_t decodingMemory(const PictureHeader& header, int eighths = 8);

} // namespace cpc
