#include "shared/model/screen_mode.h"

#include <gtest/gtest.h>
#include <vector>

namespace cpc {
namespace {

// Bytes whose pixels the CPC's documentation of screen memory gives, left pixel first.
struct KnownByte {
    int mode;
    std::uint8_t byte;
    std::vector<int> pens;
};

const KnownByte Known_Bytes[] = {
    {1, 0x80, {1, 0, 0, 0}},
    {1, 0x08, {2, 0, 0, 0}},
    {1, 0x88, {3, 0, 0, 0}},
    {1, 0x11, {0, 0, 0, 3}},
    {1, 0xF0, {1, 1, 1, 1}},
    {1, 0x0F, {2, 2, 2, 2}},
    {1, 0x4C, {2, 3, 0, 0}},
    {2, 0x80, {1, 0, 0, 0, 0, 0, 0, 0}},
    {2, 0x01, {0, 0, 0, 0, 0, 0, 0, 1}},
    {2, 0xA5, {1, 0, 1, 0, 0, 1, 0, 1}},
    {0, 0xC0, {1, 1}},
    {0, 0xAA, {15, 0}},
};

TEST(ScreenMode, ModesHaveTheirWidthsAndPens) {
    EXPECT_EQ(ScreenMode(0).width(), 160);
    EXPECT_EQ(ScreenMode(1).width(), 320);
    EXPECT_EQ(ScreenMode(2).width(), 640);
    EXPECT_EQ(ScreenMode(0).pens(), 16);
    EXPECT_EQ(ScreenMode(1).pens(), 4);
    EXPECT_EQ(ScreenMode(2).pens(), 2);
}

TEST(ScreenMode, BytesShowTheDocumentedPixels) {
    for (const KnownByte& known : Known_Bytes) {
        const ScreenMode mode(known.mode);
        std::vector<Pen> pens;
        for (int pen : known.pens)
            pens.push_back(Pen(pen));
        EXPECT_EQ(encodeScreenByte(mode, pens), known.byte) << "mode " << known.mode;
        std::vector<Pen> decoded(pens.size());
        decodeScreenByte(mode, known.byte, decoded);
        EXPECT_EQ(decoded, pens) << "mode " << known.mode << " byte " << int(known.byte);
    }
}

TEST(ScreenMode, EveryByteRoundTripsInEveryMode) {
    for (int m = 0; m < ScreenMode::Count; ++m) {
        const ScreenMode mode(m);
        std::vector<Pen> pixels(mode.pixelsPerByte());
        for (int b = 0; b < 256; ++b) {
            decodeScreenByte(mode, std::uint8_t(b), pixels);
            for (Pen pen : pixels)
                EXPECT_LT(pen.number(), mode.pens());
            EXPECT_EQ(encodeScreenByte(mode, pixels), b) << "mode " << m;
        }
    }
}

} // namespace
} // namespace cpc
