#pragma once

// Picture files as bytes, made by Qt's writers or drawn by hand where Qt writes none, for the
// tests of what is read before decoding.
#include <QImage>
#include <cstdint>
#include <vector>

namespace prism::testing {

using Bytes = std::vector<std::uint8_t>;

// A 2 x 2 GIF drawn by hand (Qt reads GIF but does not write it): red, blue / blue, red.
extern const Bytes Two_By_Two_Gif;

// A 4 x 2 BMP of 8-bit run-length pixel data, drawn by hand (Qt writes BMP uncompressed): a
// run of index 0, the end of the line, a run of index 1, the end of the picture.
extern const Bytes Run_Length_Bmp;

// A picture in a format Qt writes ("JPEG", "PNG", "BMP", "ICO", "PPM"); a JPEG progressive when
// asked.
Bytes written(const QImage& picture, const char* format, bool progressive = false);

// A smooth colour gradient of that size.
QImage gradient(int width, int height);

// A JPEG claiming another size in its frame header, its scans left as they are.
Bytes withJpegSize(Bytes jpeg, int width, int height);

// What IHDR says of a PNG drawn by hand (Qt writes no interlaced PNG, nor a depth of our
// choosing), and whether a tRNS chunk gives it transparency.
struct PngShape {
    std::uint32_t width, height;
    int depth, colourType;
    bool interlaced = false;
    bool transparency = false;
};

// The bytes of image data a whole PNG of that shape holds before compression: each row (each
// row of each interlacing pass) its filter byte and its samples.
std::uint64_t pngImageBytes(const PngShape& shape);

// A PNG of that shape, its chunks whole, its image data `imageBytes` zeros (all black, or all
// the first colour), compressed: fewer than pngImageBytes() make a PNG short of image data.
Bytes handDrawnPng(const PngShape& shape, std::uint64_t imageBytes);

} // namespace prism::testing
