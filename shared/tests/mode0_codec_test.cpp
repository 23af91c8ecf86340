#include "shared/model/mode0_codec.h"

#include <gtest/gtest.h>

namespace cpc {
namespace {

struct TellingRow {
    std::uint8_t byte;
    int code;
};

constexpr TellingRow TellingRows[] = {
    {0x00, 0},   {0x01, 8}, {0x02, 800}, {0x03, 808}, {0x04, 2},    {0x08, 200}, {0x10, 4},
    {0x20, 400}, {0x40, 1}, {0x55, 15},  {0x80, 100}, {0xAA, 1500}, {0xC0, 101}, {0xFF, 1515},
};

TEST(Mode0Codec, TableHoldsThePixelPairCodes) {
    for (const auto& row : TellingRows) {
        EXPECT_EQ(Mode0_Table[row.byte], row.code) << int(row.byte);
        const PenPair pair{Pen(row.code / 100), Pen(row.code % 100)};
        EXPECT_EQ(encodeMode0(pair.left, pair.right), row.byte) << row.code;
        EXPECT_EQ(decodeMode0(row.byte), pair) << int(row.byte);
    }
    EXPECT_EQ(Mode0_Table[256], 0);
}

// The encoder must give what a scan of the table gives (last match over entries 0..255).
TEST(Mode0Codec, EveryPairRoundTripsAndMatchesTheTableScan) {
    for (int left = 0; left < Pen::Count; ++left) {
        for (int right = 0; right < Pen::Count; ++right) {
            const int code = left * 100 + right;
            int scanned = -1;
            for (int b = 0; b < 256; ++b)
                if (Mode0_Table[b] == code) scanned = b;
            const std::uint8_t byte = encodeMode0(Pen(left), Pen(right));
            EXPECT_EQ(byte, scanned) << code;
            EXPECT_EQ(decodeMode0(byte), (PenPair{Pen(left), Pen(right)}));
        }
    }
}

TEST(Mode0Codec, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const PenPair pair = decodeMode0(static_cast<std::uint8_t>(b));
        EXPECT_EQ(encodeMode0(pair.left, pair.right), b);
    }
}

} // namespace
} // namespace cpc
