#pragma once

#include "mode0_codec.h"

#include <cstdint>
#include <span>

namespace cpc {

// One of the CPC's three screen modes. Each line of screen memory is 80 bytes wide, so the
// fewer the inks, the more pixels a byte holds: Mode 0, 160 pixels of 16 pens; Mode 1, 320 of 4;
// Mode 2, 640 of 2. On the monitor a Mode 2 pixel is half as wide as it is high, a Mode 1 pixel
// square and a Mode 0 pixel twice as wide as high.
class ScreenMode {
public:
    static constexpr int Count = 3;

    constexpr ScreenMode() = default;
    constexpr explicit ScreenMode(int number) : number_(number) {}
    static constexpr bool isValid(int number) { return number >= 0 && number < Count; }

    constexpr int number() const { return number_; }
    constexpr int pixelsPerByte() const { return 2 << number_; }
    constexpr int width() const { return 80 * pixelsPerByte(); }
    constexpr int pens() const { return number_ == 0 ? 16 : number_ == 1 ? 4 : 2; }

    friend constexpr bool operator==(ScreenMode, ScreenMode) = default;

private:
    int number_ = 0;
};

// The byte that shows `pixels` (pixelsPerByte of them, left first) in `mode`:
//   Mode 0: see encodeMode0;
//   Mode 1: pixel i's pen bit 0 at bit 7 - i, its bit 1 at bit 3 - i;
//   Mode 2: pixel i at bit 7 - i.
constexpr std::uint8_t encodeScreenByte(ScreenMode mode, std::span<const Pen> pixels) {
    switch (mode.number()) {
    case 0:
        return encodeMode0(pixels[0], pixels[1]);
    case 1: {
        int byte = 0;
        for (int i = 0; i < 4; ++i) {
            const int pen = pixels[i].number();
            byte |= ((pen & 1) << (7 - i)) | (((pen >> 1) & 1) << (3 - i));
        }
        return static_cast<std::uint8_t>(byte);
    }
    default: {
        int byte = 0;
        for (int i = 0; i < 8; ++i)
            byte |= (pixels[i].number() & 1) << (7 - i);
        return static_cast<std::uint8_t>(byte);
    }
    }
}

// The pens of the pixels a byte shows in `mode`, left first, into `pixels`.
constexpr void decodeScreenByte(ScreenMode mode, std::uint8_t byte, std::span<Pen> pixels) {
    switch (mode.number()) {
    case 0: {
        const PenPair pair = decodeMode0(byte);
        pixels[0] = pair.left;
        pixels[1] = pair.right;
        return;
    }
    case 1:
        for (int i = 0; i < 4; ++i)
            pixels[i] = Pen(((byte >> (7 - i)) & 1) | (((byte >> (3 - i)) & 1) << 1));
        return;
    default:
        for (int i = 0; i < 8; ++i)
            pixels[i] = Pen((byte >> (7 - i)) & 1);
        return;
    }
}

} // namespace cpc
