#include "zx0.h"

#include "amsdos_header.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace cpc {
namespace {

constexpr std::uint32_t End_Marker = 256; // the MSB that ends a stream

// Bits of gamma(v), v >= 1.
std::uint32_t gammaBits(std::uint32_t value) {
    return 2 * static_cast<std::uint32_t>(std::bit_width(value) - 1) + 1;
}

std::uint32_t offsetMsb(std::uint32_t offset) {
    return (offset - 1) / 128 + 1;
}
std::uint8_t offsetLsb(std::uint32_t offset) {
    return static_cast<std::uint8_t>(127 - (offset - 1) % 128);
}

// Flag, gamma(MSB), the LSB byte (seven bits and gamma's first), the rest of gamma(length - 1).
std::uint32_t newOffsetBits(std::uint32_t offset, std::uint32_t length) {
    return 1 + gammaBits(offsetMsb(offset)) + 7 + gammaBits(length - 1);
}

class BitWriter {
public:
    void bit(bool set) {
        if (mask_ == 0) {
            group_ = bytes_.size();
            bytes_.push_back(0);
            mask_ = 0x80;
        }
        if (set) bytes_[group_] |= mask_;
        mask_ >>= 1;
    }
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    // gamma(value), its data bits inverted when `inverted`; with `firstBitIntoLsb`, its first
    // bit goes into bit 0 of the byte `lsb`, written before the others.
    void gamma(std::uint32_t value, bool inverted = false,
               std::optional<std::uint8_t> firstBitIntoLsb = std::nullopt) {
        bool first = true;
        auto control = [&](bool stop) {
            if (first && firstBitIntoLsb)
                byte(static_cast<std::uint8_t>(*firstBitIntoLsb << 1 | stop));
            else
                bit(stop);
            first = false;
        };
        for (int shift = std::bit_width(value) - 2; shift >= 0; --shift) {
            control(false);
            bit(((value >> shift & 1) != 0) != inverted);
        }
        control(true);
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t group_ = 0;
    std::uint8_t mask_ = 0;
};

enum class Block : std::uint8_t { Start, Literals, LastOffset, NewOffset };

// One way to have written the first bytes: its cost, the state the next block depends on (the
// last offset, whether literals came last), and the block that ended it, `length` bytes after
// the way numbered `from` among those of its first byte.
struct Arrival {
    std::uint32_t cost = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t offset = 1;
    std::uint32_t length = 0;
    Block block = Block::Start;
    std::uint8_t from = 0;
};

// The ways kept at each position: the cheapest, one for each last offset and kind of block.
constexpr std::size_t Kept_Arrivals = 12;
struct Arrivals {
    std::array<Arrival, Kept_Arrivals> ways;
    std::size_t count = 0;

    void offer(const Arrival& way) {
        const bool literals = way.block == Block::Literals;
        Arrival* worst = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            Arrival& kept = ways[i];
            if (kept.offset == way.offset && (kept.block == Block::Literals) == literals) {
                if (way.cost < kept.cost) kept = way;
                return;
            }
            if (!worst || kept.cost > worst->cost) worst = &kept;
        }
        if (count < Kept_Arrivals)
            ways[count++] = way;
        else if (way.cost < worst->cost)
            *worst = way;
    }
};

// The lengths of a copy worth trying when `longest` bytes match: each short one, and the longest
// (a shorter part of a long copy rarely pays, since gamma's cost grows by the doubling).
constexpr std::uint32_t Every_Length_Up_To = 32;
template <typename Try>
void forEachLength(std::uint32_t shortest, std::uint32_t longest, Try tryIt) {
    for (std::uint32_t length = shortest; length <= std::min(longest, Every_Length_Up_To); ++length)
        tryIt(length);
    if (longest > Every_Length_Up_To) tryIt(longest);
}

// How many bytes at a position repeat those `offset` before, remembering the last answer for
// each offset: one long run answers every position inside it without comparing again.
class MatchLengths {
public:
    explicit MatchLengths(std::span<const std::uint8_t> raw)
        : raw_(raw), known_(Zx0_Max_Offset + 1) {}

    std::uint32_t at(std::uint32_t position, std::uint32_t offset) {
        auto& [from, until] = known_[offset];
        if (from <= position && position < until) return until - position;
        std::uint32_t end = position;
        while (end < raw_.size() && raw_[end] == raw_[end - offset])
            ++end;
        from = position;
        until = end;
        return end - position;
    }

private:
    std::span<const std::uint8_t> raw_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> known_;
};

struct Copy {
    std::uint32_t offset;
    std::uint32_t length;
};

// The nearest offsets of ever longer copies at each position, through chains of the earlier
// positions of each pair of bytes.
class MatchFinder {
public:
    explicit MatchFinder(std::span<const std::uint8_t> raw)
        : raw_(raw), head_(65536, None), previous_(raw.size(), None) {}

    std::vector<Copy> copiesAt(std::uint32_t position, MatchLengths& lengths) {
        std::vector<Copy> copies;
        if (position + 1 >= raw_.size()) return copies;
        const std::uint32_t pair = raw_[position] << 8 | raw_[position + 1];
        std::uint32_t longest = 1;
        int steps = 0;
        for (std::uint32_t earlier = head_[pair];
             earlier != None && position - earlier <= Zx0_Max_Offset && steps < Max_Steps;
             earlier = previous_[earlier], ++steps) {
            const std::uint32_t length = lengths.at(position, position - earlier);
            if (length <= longest) continue;
            copies.push_back({position - earlier, length});
            longest = length;
            if (position + length == raw_.size()) break;
        }
        previous_[position] = head_[pair];
        head_[pair] = position;
        return copies;
    }

private:
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
    static constexpr int Max_Steps = 256;
    std::span<const std::uint8_t> raw_;
    std::vector<std::uint32_t> head_;
    std::vector<std::uint32_t> previous_;
};

// Reads a stream, refusing (with nothing) what runs past its bytes.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<bool> bit() {
        if (left_ == 0) {
            const auto next = byte();
            if (!next) return std::nullopt;
            group_ = *next;
            left_ = 8;
        }
        const bool set = (group_ & 0x80) != 0;
        group_ = static_cast<std::uint8_t>(group_ << 1);
        --left_;
        return set;
    }
    std::optional<std::uint8_t> byte() {
        if (next_ == bytes_.size()) return std::nullopt;
        return bytes_[next_++];
    }
    // gamma(v) for a v of at most `limit`; `first` is its first bit when read already.
    std::optional<std::uint32_t> gamma(std::uint32_t limit, bool inverted = false,
                                       std::optional<bool> first = std::nullopt) {
        std::uint32_t value = 1;
        for (;;) {
            const auto stop = first ? first : bit();
            first.reset();
            if (!stop) return std::nullopt;
            if (*stop) return value <= limit ? std::optional(value) : std::nullopt;
            const auto data = bit();
            if (!data || value > limit) return std::nullopt;
            value = value << 1 | (*data != inverted);
        }
    }
    bool atEnd() const { return next_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    std::uint8_t group_ = 0;
    int left_ = 0;
};

} // namespace

std::vector<std::uint8_t> zx0Pack(std::span<const std::uint8_t> raw) {
    if (raw.empty()) return {};
    const auto size = static_cast<std::uint32_t>(raw.size());
    std::vector<Arrivals> at(size + 1);
    at[0].offer({0, 1, 0, Block::Start, 0});
    MatchLengths lengths(raw);
    MatchFinder finder(raw);

    for (std::uint32_t position = 0; position < size; ++position) {
        const Arrivals& here = at[position];
        const std::vector<Copy> copies = finder.copiesAt(position, lengths);
        std::size_t cheapest = 0;
        for (std::size_t i = 0; i < here.count; ++i) {
            const Arrival& way = here.ways[i];
            const auto from = static_cast<std::uint8_t>(i);
            if (way.cost < here.ways[cheapest].cost) cheapest = i;
            if (way.block == Block::Literals) {
                const std::uint32_t run = way.length;
                at[position + 1].offer({way.cost + 8 + gammaBits(run + 1) - gammaBits(run),
                                        way.offset, run + 1, Block::Literals, way.from});
                forEachLength(1, lengths.at(position, way.offset), [&](std::uint32_t length) {
                    at[position + length].offer({way.cost + 1 + gammaBits(length), way.offset,
                                                 length, Block::LastOffset, from});
                });
            } else {
                const std::uint32_t flag = way.block == Block::Start ? 0 : 1;
                at[position + 1].offer(
                    {way.cost + flag + gammaBits(1) + 8, way.offset, 1, Block::Literals, from});
            }
        }
        if (position == 0) continue;
        const Arrival& best = here.ways[cheapest];
        for (const Copy& copy : copies)
            forEachLength(2, copy.length, [&](std::uint32_t length) {
                at[position + length].offer({best.cost + newOffsetBits(copy.offset, length),
                                             copy.offset, length, Block::NewOffset,
                                             static_cast<std::uint8_t>(cheapest)});
            });
    }

    // The blocks of the cheapest way, from the last back to the first.
    std::vector<Arrival> blocks;
    std::uint32_t position = size;
    std::size_t way = 0;
    for (std::size_t i = 1; i < at[size].count; ++i)
        if (at[size].ways[i].cost < at[size].ways[way].cost) way = i;
    while (position > 0) {
        const Arrival& block = at[position].ways[way];
        blocks.push_back(block);
        position -= block.length;
        way = block.from;
    }

    BitWriter out;
    position = 0;
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        switch (block->block) {
        case Block::Literals:
            if (position > 0) out.bit(false);
            out.gamma(block->length);
            for (std::uint32_t i = 0; i < block->length; ++i)
                out.byte(raw[position + i]);
            break;
        case Block::LastOffset:
            out.bit(false);
            out.gamma(block->length);
            break;
        case Block::NewOffset:
            out.bit(true);
            out.gamma(offsetMsb(block->offset), true);
            out.gamma(block->length - 1, false, offsetLsb(block->offset));
            break;
        case Block::Start:
            break;
        }
        position += block->length;
    }
    out.bit(true);
    out.gamma(End_Marker, true);
    return out.take();
}

std::optional<std::vector<std::uint8_t>> zx0Unpack(std::span<const std::uint8_t> packed,
                                                   std::size_t maxUnpacked) {
    maxUnpacked = std::min(maxUnpacked, Zx0_Max_Unpacked);
    std::vector<std::uint8_t> raw;
    if (packed.empty()) return raw;
    BitReader in(packed);
    std::uint32_t lastOffset = 1;
    auto room = [&] { return static_cast<std::uint32_t>(maxUnpacked - raw.size()); };
    auto copy = [&](std::uint32_t length) {
        if (lastOffset > raw.size()) return false;
        for (std::uint32_t i = 0; i < length; ++i)
            raw.push_back(raw[raw.size() - lastOffset]);
        return true;
    };
    for (;;) {
        const auto literals = in.gamma(room());
        if (!literals) return std::nullopt;
        for (std::uint32_t i = 0; i < *literals; ++i) {
            const auto byte = in.byte();
            if (!byte) return std::nullopt;
            raw.push_back(*byte);
        }
        auto newOffset = in.bit();
        if (!newOffset) return std::nullopt;
        if (!*newOffset) {
            const auto length = in.gamma(room());
            if (!length || !copy(*length)) return std::nullopt;
            newOffset = in.bit();
            if (!newOffset) return std::nullopt;
        }
        while (*newOffset) {
            const auto msb = in.gamma(End_Marker, true);
            if (!msb) return std::nullopt;
            if (*msb == End_Marker)
                return in.atEnd() ? std::optional(std::move(raw)) : std::nullopt;
            const auto lsb = in.byte();
            if (!lsb || room() < 2) return std::nullopt;
            lastOffset = *msb * 128 - (*lsb >> 1);
            const auto length = in.gamma(room() - 1, false, (*lsb & 1) != 0);
            if (!length || !copy(*length + 1)) return std::nullopt;
            newOffset = in.bit();
            if (!newOffset) return std::nullopt;
        }
    }
}

std::vector<std::uint8_t> zx0PackedFile(std::span<const std::uint8_t> file) {
    const auto header = readAmsdosHeader(file);
    if (!header) return zx0Pack(file);
    const auto payload =
        file.subspan(Amsdos_Header_Size,
                     std::min<std::size_t>(header->length, file.size() - Amsdos_Header_Size));
    std::vector<std::uint8_t> packed(file.begin(), file.begin() + Amsdos_Header_Size);
    const std::vector<std::uint8_t> bytes = zx0Pack(payload);
    const auto length = static_cast<std::uint16_t>(bytes.size());
    packed[24] = packed[64] = static_cast<std::uint8_t>(length & 0xFF);
    packed[25] = packed[65] = static_cast<std::uint8_t>(length >> 8);
    packed[66] = 0;
    const std::uint16_t sum = amsdosChecksum(std::span(packed).first<Amsdos_Header_Size>());
    packed[67] = static_cast<std::uint8_t>(sum & 0xFF);
    packed[68] = static_cast<std::uint8_t>(sum >> 8);
    packed.insert(packed.end(), bytes.begin(), bytes.end());
    return packed;
}

} // namespace cpc
