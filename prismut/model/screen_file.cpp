#include "screen_file.h"

#include "shared/model/mode0_codec.h"

namespace prism {

namespace {

constexpr int Bytes_Per_Line = Screen_Width / 2;
constexpr int Block_Size = 2048;

// Where line y starts in screen memory.
constexpr int lineStart(int y) {
    return (y % 8) * Block_Size + (y / 8) * Bytes_Per_Line;
}

} // namespace

std::vector<std::uint8_t> screenMemory(const PenPicture& picture) {
    std::vector<std::uint8_t> memory(Screen_Memory_Size, 0);
    for (int y = 0; y < Screen_Height; ++y) {
        const int line = lineStart(y);
        for (int k = 0; k < Bytes_Per_Line; ++k) {
            const int pixel = y * Screen_Width + 2 * k;
            memory[line + k] = cpc::encodeMode0(picture[pixel], picture[pixel + 1]);
        }
    }
    return memory;
}

PenPicture pictureOfScreenMemory(std::span<const std::uint8_t, Screen_Memory_Size> memory) {
    PenPicture picture(Screen_Pixels);
    for (int y = 0; y < Screen_Height; ++y) {
        for (int k = 0; k < Bytes_Per_Line; ++k) {
            const cpc::PenPair pair = cpc::decodeMode0(memory[lineStart(y) + k]);
            picture[y * Screen_Width + 2 * k] = pair.left;
            picture[y * Screen_Width + 2 * k + 1] = pair.right;
        }
    }
    return picture;
}

std::vector<std::uint8_t> screenFile(std::span<const std::uint8_t, Header_Size> header,
                                     const PenPicture& picture) {
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const auto memory = screenMemory(picture);
    bytes.insert(bytes.end(), memory.begin(), memory.end());
    return bytes;
}

} // namespace prism
