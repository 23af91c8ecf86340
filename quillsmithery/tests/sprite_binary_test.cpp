#include "sprite_binary_bytes.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SpriteBinaryReadings, KeepOnlyTheReadingsWhoseBytesMakeSense) {
    const Bytes raw = spriteBinary(seededBank(3, 1, 4));
    const Bytes packedWhole = spriteBinary(bankPackingIntoWholeSprites());
    // A bank file's record 0 in use too: 128 sprites and the empty one, the longest export.
    const Bytes full = spriteBinary(seededBank(7, 0, Bank_Slots));
    const TwoWayBytes twoWay = bytesReadingBothWays();
    const struct {
        const char* name;
        Bytes data;
        std::optional<Bytes> raw;
        std::optional<Bytes> packed;
    } cases[] = {
        {"raw export", raw, raw, std::nullopt},
        {"packed export of whole sprites", cpc::zx0Pack(packedWhole), std::nullopt, packedWhole},
        {"packed export of a full bank", cpc::zx0Pack(full), std::nullopt, full},
        {"more than 128 sprites and the empty one", cpc::zx0Pack(Bytes(130 * Sprite_Bytes, 0)),
         std::nullopt, std::nullopt},
        {"another program's packed sprites", twoWay.stream, twoWay.stream, twoWay.unpacked},
        {"no bytes", {}, Bytes{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const SpriteBinaryReadings readings = spriteBinaryReadings(c.data);
        EXPECT_EQ(readings.raw, c.raw) << c.name;
        EXPECT_EQ(readings.packed, c.packed) << c.name;
    }
}

} // namespace
} // namespace quill
