#include "overscan_screen.h"

namespace prism {

namespace {

constexpr int Bytes_Per_Line = bytesPerLine(ScreenLayout::Overscan);

// Calls visit(byte of the memory, pixels of the picture) for every byte of every line.
template <typename Visit> void forEachByte(ScreenMode mode, Visit visit) {
    const int perByte = mode.pixelsPerByte();
    const int width = screenWidth(mode, ScreenLayout::Overscan);
    for (int y = 0; y < Overscan_Height; ++y)
        for (int x = 0; x < Bytes_Per_Line; ++x)
            visit(std::size_t(overscanAddress(y, x) - Overscan_Start),
                  std::size_t(y) * width + std::size_t(perByte) * x, std::size_t(perByte));
}

} // namespace

std::vector<std::uint8_t> overscanMemory(const PenPicture& picture, ScreenMode mode) {
    std::vector<std::uint8_t> memory(Overscan_Size, 0);
    forEachByte(mode, [&](std::size_t at, std::size_t pixel, std::size_t count) {
        memory[at] = cpc::encodeScreenByte(mode, std::span(picture).subspan(pixel, count));
    });
    return memory;
}

PenPicture pictureOfOverscanMemory(std::span<const std::uint8_t, Overscan_Size> memory,
                                   ScreenMode mode) {
    PenPicture picture(screenPixels(mode, ScreenLayout::Overscan));
    forEachByte(mode, [&](std::size_t at, std::size_t pixel, std::size_t count) {
        cpc::decodeScreenByte(mode, memory[at], std::span(picture).subspan(pixel, count));
    });
    return picture;
}

std::vector<std::uint8_t> overscanFile(const PenPicture& picture, ScreenMode mode,
                                       const cpc::disc::AmsdosName& name) {
    return cpc::disc::binaryFile(name, Overscan_Start, 0, overscanMemory(picture, mode));
}

} // namespace prism
