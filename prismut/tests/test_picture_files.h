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

} // namespace prism::testing
