#include "screen_file.h"

namespace prism {

namespace {

constexpr int Bytes_Per_Line = 80;
constexpr int Block_Size = 2048;

// Where line y starts in screen memory.
constexpr int lineStart(int y) {
    return (y % 8) * Block_Size + (y / 8) * Bytes_Per_Line;
}

} // namespace

std::vector<std::uint8_t> screenMemory(const PenPicture& picture, ScreenMode mode) {
    std::vector<std::uint8_t> memory(Screen_Memory_Size, 0);
    const int perByte = mode.pixelsPerByte();
    for (int y = 0; y < Screen_Height; ++y) {
        const int line = lineStart(y);
        for (int k = 0; k < Bytes_Per_Line; ++k) {
            const std::size_t pixel = std::size_t(y) * mode.width() + perByte * k;
            memory[line + k] = cpc::encodeScreenByte(
                mode, std::span(picture).subspan(pixel, std::size_t(perByte)));
        }
    }
    return memory;
}

PenPicture pictureOfScreenMemory(std::span<const std::uint8_t, Screen_Memory_Size> memory,
                                 ScreenMode mode) {
    PenPicture picture(screenPixels(mode));
    const int perByte = mode.pixelsPerByte();
    for (int y = 0; y < Screen_Height; ++y)
        for (int k = 0; k < Bytes_Per_Line; ++k)
            cpc::decodeScreenByte(
                mode, memory[lineStart(y) + k],
                std::span(picture).subspan(std::size_t(y) * mode.width() + perByte * k,
                                           std::size_t(perByte)));
    return picture;
}

std::vector<std::uint8_t> screenFile(std::span<const std::uint8_t, Header_Size> header,
                                     const PenPicture& picture, ScreenMode mode) {
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const auto memory = screenMemory(picture, mode);
    bytes.insert(bytes.end(), memory.begin(), memory.end());
    return bytes;
}

} // namespace prism
