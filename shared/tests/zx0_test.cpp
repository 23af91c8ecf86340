#include "shared/model/zx0.h"
#include "shared/tests/zx0_cases.h"

#include <bit>
#include <gtest/gtest.h>
#include <random>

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

// The fewest bits of any stream for `raw`, by trying every block the format allows at every point:
// a literal run of each length, a copy from the last offset of each length, a copy from each new
// offset of each length. What a stream's rest can cost depends only on where it is, its last
// offset and its last block, so the cheapest rest of each such point is remembered.
class EveryStream {
public:
    explicit EveryStream(const Bytes& raw)
        : raw_(raw), size_(static_cast<int>(raw.size())),
          remembered_((size_ + 1) * (size_ + 1) * 3, Unknown) {}

    int fewestBits() { return cheapest(0, 1, Last::Nothing); }

private:
    enum class Last { Nothing, Literals, Copy };
    static constexpr int Never = 1 << 30;
    static constexpr int Unknown = -1;

    static int gamma(int value) {
        int bits = 1;
        for (; value > 1; value /= 2)
            bits += 2;
        return bits;
    }
    bool repeated(int at, int offset) const { return at < size_ && raw_[at] == raw_[at - offset]; }
    int cheapest(int at, int offset, Last last) {
        if (at == size_) return last == Last::Nothing ? Never : 1 + gamma(256);
        int& best = remembered_[(at * (size_ + 1) + offset) * 3 + static_cast<int>(last)];
        if (best != Unknown) return best;
        int fewest = Never;
        for (int length = 1; last != Last::Literals && at + length <= size_; ++length)
            fewest = std::min(fewest, (last == Last::Copy) + gamma(length) + 8 * length +
                                          cheapest(at + length, offset, Last::Literals));
        for (int length = 1; last == Last::Literals && repeated(at + length - 1, offset); ++length)
            fewest =
                std::min(fewest, 1 + gamma(length) + cheapest(at + length, offset, Last::Copy));
        for (int other = 1; last != Last::Nothing && other <= at; ++other)
            for (int length = 1; repeated(at + length - 1, other); ++length)
                if (length >= 2)
                    fewest =
                        std::min(fewest, 1 + gamma((other - 1) / 128 + 1) + 7 + gamma(length - 1) +
                                             cheapest(at + length, other, Last::Copy));
        return best = fewest;
    }

    const Bytes& raw_;
    int size_;
    std::vector<int> remembered_;
};

// A stream ends on the last bit of its end marker, a 1, so its bits are its bytes' but for the
// zeros after that 1 in its last byte.
int streamBits(const Bytes& packed) {
    return static_cast<int>(8 * packed.size()) - std::countr_zero(packed.back());
}

// Every block of bytes up to 10 long over two values and up to 7 over three, random ones of 11
// and 12 bytes over two to four values, and longer ones with copies of more than 32 bytes and
// offsets past 128: the packer's stream is as short as the shortest one the format can write,
// and unpacks into the block.
TEST(Zx0, ParseIsOptimal) {
    std::vector<Bytes> blocks;
    for (const auto& [values, longest] : {std::pair{2, 10}, std::pair{3, 7}})
        for (int length = 1; length <= longest; ++length) {
            Bytes block(length, 'a');
            for (;;) {
                blocks.push_back(block);
                int digit = 0;
                while (digit < length && ++block[digit] == 'a' + values)
                    block[digit++] = 'a';
                if (digit == length) break;
            }
        }
    std::mt19937 generator(7);
    for (int i = 0; i < 3000; ++i) {
        Bytes block(11 + i % 2);
        for (auto& byte : block)
            byte = static_cast<std::uint8_t>('a' + generator() % (2 + i % 3));
        blocks.push_back(block);
    }
    auto randomOver = [&](int size, char first, int values) {
        Bytes block(size);
        for (auto& byte : block)
            byte = static_cast<std::uint8_t>(first + generator() % values);
        return block;
    };
    for (int i = 0; i < 4; ++i) {
        // a block, 80 other bytes, the block again with a few bytes changed
        Bytes block = randomOver(100, 'a', 2 + i);
        Bytes far = block;
        const Bytes between = randomOver(80, 'w', 4);
        far.insert(far.end(), between.begin(), between.end());
        for (int j = 0; j < 5; ++j)
            block[generator() % block.size()] = 'z';
        far.insert(far.end(), block.begin(), block.end());
        blocks.push_back(far);
        // runs of 40 to 80 equal bytes between a few others
        Bytes runs;
        for (int j = 0; j < 4; ++j) {
            runs.insert(runs.end(), 40 + generator() % 40, 'a' + j % 2);
            const Bytes few = randomOver(3, 'a', 3);
            runs.insert(runs.end(), few.begin(), few.end());
        }
        blocks.push_back(runs);
    }
    for (const Bytes& raw : blocks) {
        const Bytes packed = zx0Pack(raw);
        ASSERT_EQ(streamBits(packed), EveryStream(raw).fewestBits())
            << std::string(raw.begin(), raw.end());
        ASSERT_EQ(zx0Unpack(packed, raw.size()), raw);
    }
}

// Of equally short streams the parse writes the first it meets, so a game's packed files stay the
// same from one build to the next; these blocks of few byte values, where the parse passes over
// most copies from the last offset, keep the bytes their streams have always had.
TEST(Zx0, StreamsStayByteForByte) {
    auto seeded = [](unsigned seed, int size, auto byte) {
        std::mt19937 generator(seed);
        Bytes block(size);
        for (int i = 0; i < size; ++i)
            block[i] = static_cast<std::uint8_t>(byte(generator, i));
        return block;
    };
    const struct {
        const char* name;
        Bytes raw;
        std::size_t packedSize;
        std::uint32_t hash; // FNV-1a
    } cases[] = {
        {"two values", seeded(1, 300, [](auto& g, int) { return 'a' + g() % 2; }), 81, 0x8c6bc013},
        {"rows of 7 over four values, one byte in 8 over sixteen",
         seeded(30, 3000,
                [](auto& g, int i) {
                    return g() % 8 == 0 ? 'a' + g() % 16 : 'a' + (i / 7 + g() % 2) % 4;
                }),
         1265, 0x1f386a38},
        {"two values, a third of any value",
         seeded(32, 3000, [](auto& g, int) { return g() % 3 == 0 ? g() : 'a' + g() % 2; }), 1963,
         0x5a7a292f},
    };
    for (const auto& c : cases) {
        const Bytes packed = zx0Pack(c.raw);
        EXPECT_EQ(packed.size(), c.packedSize) << c.name;
        EXPECT_EQ(testing::fnv1a(packed), c.hash) << c.name;
    }
}

// A window's pack asked to stop gives nothing; one never asked gives the stream.
TEST(Zx0, PackStopsWhenAsked) {
    const Bytes raw = testing::patterned(16384);
    std::stop_source cancelled;
    cancelled.request_stop();
    EXPECT_EQ(zx0Pack(raw, cancelled.get_token()), std::nullopt);
    EXPECT_EQ(zx0PackedFile(raw, cancelled.get_token()), std::nullopt);
    EXPECT_EQ(zx0Pack(raw, std::stop_source().get_token()), zx0Pack(raw));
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
