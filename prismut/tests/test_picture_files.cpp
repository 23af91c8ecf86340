#include "test_picture_files.h"

#include <QBuffer>
#include <QImageWriter>
#include <stdexcept>

namespace prism::testing {

const Bytes Two_By_Two_Gif = {
    'G',  'I',  'F',  '8',  '9',  'a',  0x02, 0x00, 0x02, 0x00,
    0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,       // colour table: red, blue
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, // the one picture
    0x02, 0x03, 0x44, 0x82, 0x02, 0x00,                         // LZW: clear 0 1 1 0 end
    0x3B};

const Bytes Run_Length_Bmp = {
    'B',  'M',  70,   0,    0,    0,    0,    0,    0, 0, 62, 0, 0, 0, // file header: 70 bytes,
                                                                       // pixels at 62
    40,   0,    0,    0,    4,    0,    0,    0,    2, 0, 0,  0,       // 40-byte header, 4 x 2
    1,    0,    8,    0,    1,    0,    0,    0,    8, 0, 0,  0, // 1 plane, 8 bits, RLE8, 8 bytes
    0,    0,    0,    0,    0,    0,    0,    0,    2, 0, 0,  0, 0, 0, 0, 0, // 2 colours
    0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00,                          // red, blue
    4,    0,    0,    0,    4,    1,    0,    1};                            // the pixel data

Bytes written(const QImage& picture, const char* format, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture)) throw std::runtime_error(writer.errorString().toStdString());
    return {bytes.begin(), bytes.end()};
}

QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height));
    }
    return image;
}

Bytes withJpegSize(Bytes jpeg, int width, int height) {
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            jpeg[at + 5] = std::uint8_t(height >> 8);
            jpeg[at + 6] = std::uint8_t(height);
            jpeg[at + 7] = std::uint8_t(width >> 8);
            jpeg[at + 8] = std::uint8_t(width);
            return jpeg;
        }
    throw std::runtime_error("no frame header");
}

} // namespace prism::testing
