#include "test_picture_files.h"

#include <QBuffer>
#include <QImageWriter>
#include <array>
#include <stdexcept>
#include <string_view>

namespace prism::testing {

const Bytes Two_By_Two_Gif = {
    'G',  'I',  'F',  '8',  '9',  'a',  0x02, 0x00, 0x02, 0x00,
    0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,       // colour table: red, blue
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, // the one picture
    0x02, 0x03, 0x44, 0x82, 0x02, 0x00,                         // LZW: clear 0 1 1 0 end
    0x3B};

const Bytes Run_Length_Bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, // file header: 70
                                                                              // bytes, pixels at 62
                              40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, // 40-byte header, 4 x 2
                              1, 0, 8, 0, 1, 0, 0, 0, 8, 0, 0, 0,  // 1 plane, 8 bits, RLE8, 8 bytes
                              0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, // 2 colours
                              0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, // red, blue
                              4, 0, 0, 0, 4, 1, 0, 1};                        // the pixel data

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

namespace {

void appendBigEndian(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

// A chunk: its length, its type, its data and the CRC-32 of type and data.
void appendChunk(Bytes& png, std::string_view type, const Bytes& data) {
    appendBigEndian(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = start; i < png.size(); ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    appendBigEndian(png, ~crc);
}

} // namespace

std::uint64_t pngImageBytes(const PngShape& shape) {
    const int channels = std::array{1, 0, 3, 1, 2, 0, 4}[std::size_t(shape.colourType)];
    const auto rowBytes = [&](std::uint64_t width) {
        return 1 + (width * channels * shape.depth + 7) / 8;
    };
    if (!shape.interlaced) return shape.height * rowBytes(shape.width);
    // Adam7's passes: first column and row, and the steps between them.
    constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const auto& [x, y, across, down] : passes) {
        const std::uint64_t width =
            shape.width > std::uint32_t(x) ? (shape.width - x + across - 1) / across : 0;
        const std::uint64_t height =
            shape.height > std::uint32_t(y) ? (shape.height - y + down - 1) / down : 0;
        if (width != 0) total += height * rowBytes(width);
    }
    return total;
}

Bytes handDrawnPng(const PngShape& shape, std::uint64_t imageBytes) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, shape.width);
    appendBigEndian(header, shape.height);
    header.insert(header.end(), {std::uint8_t(shape.depth), std::uint8_t(shape.colourType), 0, 0,
                                 std::uint8_t(shape.interlaced)});
    appendChunk(png, "IHDR", header);
    if (shape.colourType == 3) appendChunk(png, "PLTE", Bytes(3u << shape.depth, 0x80));
    if (shape.transparency)
        appendChunk(png, "tRNS", Bytes(std::size_t(std::array{2, 0, 6, 1}[shape.colourType]), 0));
    // qCompress gives a zlib stream after 4 bytes of its own.
    const QByteArray zlib = qCompress(QByteArray(qsizetype(imageBytes), '\0')).mid(4);
    appendChunk(png, "IDAT", Bytes(zlib.begin(), zlib.end()));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace prism::testing
