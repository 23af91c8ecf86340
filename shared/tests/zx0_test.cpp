#include "shared/model/zx0.h"
#include "shared/tests/zx0_cases.h"

#include <gtest/gtest.h>

namespace cpc {
namespace {

using testing::Bytes;

// The format read by hand: one literal byte "a", then the end marker (flag 1, MSB 256 with its
// eight zero data bits inverted).
TEST(Zx0, OneByteStreamIsWrittenBitByBit) {
    // group 1: 1 (one literal), 1 (new offset), 01 01 01; 'a'; group 2: 01 01 01 01; group 3: 01 1
    const Bytes packed{0xD5, 'a', 0x55, 0x60};
    EXPECT_EQ(zx0Pack(Bytes{'a'}), packed);
    EXPECT_EQ(zx0Unpack(packed, 1), Bytes{'a'});
}

TEST(Zx0, RoundTrips) {
    for (const auto& c : testing::zx0Cases()) {
        const Bytes packed = zx0Pack(c.raw);
        EXPECT_LE(packed.size(), c.largestPacked) << c.name;
        EXPECT_EQ(zx0Unpack(packed, c.raw.size()), c.raw) << c.name;
        if (!c.raw.empty()) {
            EXPECT_EQ(zx0Unpack(packed, c.raw.size() - 1), std::nullopt) << c.name;
        }
    }
}

// The parse weighs every block in bits: a run of literals split by one repeated byte costs less
// as a copy from the last offset than as literals.
TEST(Zx0, ParseUsesTheLastOffsetAfterLiterals) {
    Bytes raw;
    for (int row = 0; row < 64; ++row)
        for (int i = 0; i < 32; ++i)
            raw.push_back(static_cast<std::uint8_t>(i == 5 ? row : i * 7));
    const Bytes packed = zx0Pack(raw);
    EXPECT_LT(packed.size(), 32 + 64 * 4);
    EXPECT_EQ(zx0Unpack(packed, raw.size()), raw);
}

TEST(Zx0, RefusesBrokenStreams) {
    const Bytes good = zx0Pack(testing::patterned(2000));
    const struct {
        const char* name;
        Bytes packed;
    } cases[] = {
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"a byte after the end",
         [&] {
             Bytes bytes = good;
             bytes.push_back(0);
             return bytes;
         }()},
        // one literal, new offset, MSB 1; LSB 0 (offset 128), length 2
        {"offset before the first byte", {0xE0, 'a', 0x01}},
        {"endless gamma", Bytes(64, 0x00)},
        {"over the bound", zx0Pack(Bytes(65536, 0))},
    };
    for (const auto& c : cases) {
        const std::size_t bound = std::string_view(c.name).starts_with("over") ? 65535 : 65536;
        EXPECT_EQ(zx0Unpack(c.packed, bound), std::nullopt) << c.name;
    }
}

} // namespace
} // namespace cpc
