#include "zx0.h"

#include "amsdos_header.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>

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

// Why the parse below is exact. "Optimal" means the fewest bits over every stream of this format
// that unpacks into the input: every split of the literals, every length and offset of each copy,
// every copy from the last offset. What a stream's rest can cost depends only on the point it has
// reached: the position, the last offset, and whether literals or a copy came last. So the parse
// keeps the cheapest way to each point, and a way of its own for a last offset only where a later
// copy from the last offset can use it. Three exchanges, each making a stream strictly shorter,
// show where that is, so that no shortest stream is left out:
// - A copy from the last offset starts where a run of bytes equal to those `offset` before starts
//   (a match run): if the byte before it matches too, that byte is a literal, and taking it into
//   the copy saves 8 bits and costs at most 2; if that literal came alone after a copy of the
//   same offset, the three blocks make one copy.
// - A copy whose offset a later copy from the last offset uses ends where its match run ends:
//   going on to the run's end turns d literals (8d bits) into at most 2 * bit_width(d) bits.
// - Everywhere else only the cost matters: literals after the cheapest copy, a new offset after
//   the cheapest way of all. Among the offsets of one cost class (the bits of the MSB), the
//   longest match ending at a position holds every shorter copy of the class.
// Literals from a run's end cost its copy, the flag, 8 bits a byte and gamma(length), and from two
// ends d bytes apart the gammas differ by at most 2 * bit_width(d) bits: so an end is dropped
// when a later one's cost less 8 bits a byte is no higher, or when its own is that many bits above
// an earlier one's. Copies from the last offset shown never to be the cheapest way to their end
// (Parse::passesOver) are not offered. Nothing else is dropped.

constexpr std::int32_t Unreachable = 1 << 29;
constexpr int Offset_Classes = 8; // the bit widths of the MSB, 1..255

int offsetClass(std::uint32_t offset) {
    return std::bit_width(offsetMsb(offset)) - 1;
}
std::int32_t classBits(int offsetClass) {
    return 2 * offsetClass + 1;
}
std::int32_t gamma(std::uint32_t value) {
    return static_cast<std::int32_t>(gammaBits(value));
}

// The lowest of values written in order, over any range of those written already, by a table of
// the lowest of each power-of-two span, filled as each value comes.
class LowestOf {
public:
    explicit LowestOf(std::size_t size) : values_(size, Unreachable) {
        for (std::size_t span = 1; span <= size; span *= 2)
            spans_.emplace_back(size);
    }
    void set(std::uint32_t at, std::int32_t value) {
        values_[at] = value;
        spans_[0][at] = at;
        for (std::uint32_t level = 1; level < spans_.size() && at + 1 >= 1u << level; ++level) {
            const std::uint32_t from = at + 1 - (1u << level);
            spans_[level][from] =
                lower(spans_[level - 1][from], spans_[level - 1][from + (1u << (level - 1))]);
        }
    }
    std::int32_t value(std::uint32_t at) const { return values_[at]; }
    // Where the lowest of [from, to] is.
    std::uint32_t lowest(std::uint32_t from, std::uint32_t to) const {
        const int level = std::bit_width(to - from + 1) - 1;
        return lower(spans_[level][from], spans_[level][to + 1 - (1u << level)]);
    }

private:
    std::uint32_t lower(std::uint32_t a, std::uint32_t b) const {
        return values_[b] < values_[a] ? b : a;
    }
    std::vector<std::int32_t> values_;
    std::vector<std::vector<std::uint32_t>> spans_;
};

// The cheapest of `costs(from) + gamma(end - from - shift)` over from in [first, end - 1 - shift]:
// gamma takes one value over each power-of-two band of lengths, so one look-up a band.
constexpr std::uint32_t Few_Lengths = 16;
struct Cheapest {
    std::int32_t cost = Unreachable;
    std::uint32_t from = 0;
};
Cheapest cheapestOfBands(const LowestOf& costs, std::uint32_t first, std::uint32_t end,
                         std::uint32_t shift) {
    Cheapest best;
    for (std::uint32_t band = 1; band + shift <= end && end - shift - band >= first; band *= 2) {
        const std::uint32_t to = end - shift - band;
        const std::uint32_t from =
            end - shift >= 2 * band - 1 + first ? end - shift - (2 * band - 1) : first;
        const std::uint32_t at = costs.lowest(from, to);
        const std::int32_t cost = costs.value(at) + gamma(end - at - shift);
        if (cost < best.cost) best = {cost, at};
    }
    return best;
}
inline Cheapest cheapestBefore(const LowestOf& costs, std::uint32_t first, std::uint32_t end,
                               std::uint32_t shift) {
    if (end >= first + shift + Few_Lengths) return cheapestOfBands(costs, first, end, shift);
    Cheapest best; // most copies are short: read their few costs
    for (std::uint32_t from = first; from + shift < end; ++from) {
        const std::int32_t cost = costs.value(from) + gamma(end - from - shift);
        if (cost < best.cost) best = {cost, from};
    }
    return best;
}

// The cheapest copy from a new offset of `offsetClass` that ends at `end` and starts at `first` or
// later (two bytes at least), after the cheapest way to its start: its flag, MSB, 7 bits of LSB
// and gamma(length - 1).
Cheapest newOffsetCopy(const LowestOf& ways, std::uint32_t first, std::uint32_t end,
                       int offsetClass) {
    Cheapest fresh = cheapestBefore(ways, std::max(first, 1u), end, 1);
    fresh.cost += 8 + classBits(offsetClass);
    return fresh;
}

// How many bytes from `at` equal those `offset` before, eight at a time.
std::uint32_t matchLength(std::span<const std::uint8_t> raw, std::uint32_t at,
                          std::uint32_t offset) {
    std::uint32_t end = at;
    while (end + 8 <= raw.size()) {
        std::uint64_t here, before;
        std::memcpy(&here, raw.data() + end, 8);
        std::memcpy(&before, raw.data() + end - offset, 8);
        if (here != before) {
            const std::uint64_t differ = here ^ before;
            return end - at +
                   static_cast<std::uint32_t>((std::endian::native == std::endian::little
                                                   ? std::countr_zero(differ)
                                                   : std::countl_zero(differ)) /
                                              8);
        }
        end += 8;
    }
    while (end < raw.size() && raw[end] == raw[end - offset])
        ++end;
    return end - at;
}

// The starts of match runs at each position: the offsets whose byte repeats there but not the byte
// before, found among the earlier positions of the same byte grouped by the byte before them.
class RunStarts {
public:
    explicit RunStarts(std::span<const std::uint8_t> raw) : raw_(raw), before_(256) {
        // A block of few pairs of bytes keeps each pair's positions as bits, read a word at a
        // time; any other, each position linked to the last one of its pair.
        std::vector<std::uint8_t> pairs(257 * 256);
        std::size_t count = 0;
        for (std::size_t position = 0; position < raw.size() && count <= Few_Pairs; ++position)
            if (auto& seen = pairs[pairOf(position)]; !seen)
                seen = static_cast<std::uint8_t>(++count);
        if (count <= Few_Pairs) {
            pairs_ = std::move(pairs);
            words_ = raw.size() / 64 + 1;
            bits_.assign(count * words_, 0);
            listed_.assign(count, false);
        } else {
            latest_.assign(257 * 256, None);
            earlier_.assign(raw.size(), None);
        }
    }

    template <typename Found> void at(std::uint32_t position, Found found) {
        const std::uint32_t byte = raw_[position];
        const std::uint32_t previous = position == 0 ? 256 : raw_[position - 1];
        if (position > 0)
            for (const std::uint16_t before : before_[byte]) {
                if (before == previous) continue;
                if (!bits_.empty()) {
                    eachEarlier(pairs_[before * 256 + byte], position, found);
                    continue;
                }
                for (std::uint32_t earlier = latest_[before * 256 + byte];
                     earlier != None && position - earlier <= Zx0_Max_Offset;
                     earlier = earlier_[earlier])
                    found(position - earlier);
            }
        const std::size_t pair = previous * 256 + byte;
        if (!bits_.empty()) {
            const std::size_t index = pairs_[pair] - 1;
            if (!listed_[index]) before_[byte].push_back(static_cast<std::uint16_t>(previous));
            listed_[index] = true;
            bits_[index * words_ + position / 64] |= std::uint64_t{1} << (63 - position % 64);
            return;
        }
        auto& latest = latest_[pair];
        if (latest == None) before_[byte].push_back(static_cast<std::uint16_t>(previous));
        earlier_[position] = latest;
        latest = position;
    }

private:
    static constexpr std::size_t Few_Pairs = 32;
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

    std::size_t pairOf(std::size_t position) const {
        return (position == 0 ? 256 : raw_[position - 1]) * 256 + raw_[position];
    }
    // The earlier positions of the pair `index` (from 1), latest first, as far as an offset
    // reaches.
    template <typename Found>
    void eachEarlier(std::size_t index, std::uint32_t position, Found found) const {
        const std::uint64_t* bits = &bits_[(index - 1) * words_];
        const std::uint32_t first = position > Zx0_Max_Offset ? position - Zx0_Max_Offset : 0;
        for (std::uint32_t word = position / 64;; --word) {
            std::uint64_t earlier = bits[word];
            if (word == first / 64) earlier &= ~std::uint64_t{0} >> first % 64;
            for (; earlier != 0; earlier &= earlier - 1)
                found(position -
                      (word * 64 + 63 - static_cast<std::uint32_t>(std::countr_zero(earlier))));
            if (word == first / 64) return;
        }
    }

    std::span<const std::uint8_t> raw_;
    std::vector<std::vector<std::uint16_t>> before_;
    std::vector<std::uint8_t> pairs_; // of each pair of bytes, its index from 1, 0 if none
    std::size_t words_ = 0;
    std::vector<std::uint64_t> bits_;
    std::vector<bool> listed_;
    std::vector<std::uint32_t> latest_;
    std::vector<std::uint32_t> earlier_;
};

// A run's end as literals see it: where it is, and its copy's cost and the flag less 8 bits a
// byte to it.
struct End {
    std::int32_t potential;
    std::uint32_t position;
};

// The ends an offset keeps, in order: most often one, kept in place; more on the heap.
class Ends {
public:
    const End* begin() const { return more_ ? more_.get() : &one_; }
    const End* end() const { return begin() + count_; }
    void push(const End& end) {
        if (count_ == capacity_) {
            capacity_ = static_cast<std::uint16_t>(2 * capacity_);
            auto more = std::make_unique<End[]>(capacity_);
            std::copy(begin(), this->end(), more.get());
            more_ = std::move(more);
        }
        (more_ ? more_.get() : &one_)[count_++] = end;
    }
    void restart(const End& end) {
        (more_ ? more_.get() : &one_)[0] = end;
        count_ = 1;
    }
    template <typename Dropped> void dropIf(Dropped dropped) {
        End* ends = more_ ? more_.get() : &one_;
        count_ = static_cast<std::uint16_t>(std::remove_if(ends, ends + count_, dropped) - ends);
    }

private:
    End one_{};
    std::unique_ptr<End[]> more_;
    // No more than 34: each end kept has a higher potential than those before it, by less than
    // 2 bits for each bit of the distance to them.
    std::uint16_t count_ = 0, capacity_ = 1;
};

// The ways of one last offset, run by run: the literals before each run's start from the earlier
// runs' ends, and each run's end once a later run asks for it.
class OffsetWays {
public:
    struct Run {
        std::uint32_t start, end;
        std::int32_t literals; // the cheapest literals ending at `start`, then this offset's copy
        std::uint32_t literalsFrom; // the end of the run they follow, or 0 for the stream's start
        std::int32_t copy = Unreachable; // the cheapest copy ending at `end`, once asked for
        std::uint32_t copyFrom = 0;      // where it starts
        bool newOffset = false;          // or from the last offset, at `start`
    };

    void startAtStream() { ends_.push({0, 0}); }

    // The run [start, end), after closing the last one; `ways` the cheapest ways of each position
    // before `start`.
    Run begin(std::uint32_t offset, std::uint32_t start, std::uint32_t end, const LowestOf& ways) {
        close(offset, ways);
        Run run{start, end, Unreachable, 0};
        for (const End& earlier : ends_) {
            const std::int32_t cost = earlier.potential + 8 * static_cast<std::int32_t>(start) +
                                      gamma(start - earlier.position);
            if (cost < run.literals) {
                run.literals = cost;
                run.literalsFrom = earlier.position;
            }
        }
        open_ = {start, end, run.literals, run.literalsFrom};
        isOpen_ = true;
        return run;
    }
    // The last run's end, as `begin` left it, and its cheapest copy.
    std::optional<Run> close(std::uint32_t offset, const LowestOf& ways) {
        const auto run = closing(offset, ways);
        if (run) settle(*run);
        return run;
    }
    // The last run with its cheapest copy, still open.
    std::optional<Run> closing(std::uint32_t offset, const LowestOf& ways) const {
        if (!isOpen_) return std::nullopt;
        Run run{open_.start, open_.end, open_.literals, open_.literalsFrom};
        run.copy = run.literals + 1 + gamma(run.end - run.start);
        run.copyFrom = run.start;
        if (run.end - run.start >= 2) {
            const Cheapest fresh = newOffsetCopy(ways, run.start, run.end, offsetClass(offset));
            if (fresh.cost < run.copy) {
                run.copy = fresh.cost;
                run.copyFrom = fresh.from;
                run.newOffset = true;
            }
        }
        return run;
    }
    static std::int32_t potential(const Run& run) {
        return run.copy + 1 - 8 * static_cast<std::int32_t>(run.end);
    }
    std::int32_t lowestPotential() const {
        std::int32_t lowest = Unreachable;
        for (const End& earlier : ends_)
            lowest = std::min(lowest, earlier.potential);
        return lowest;
    }

    // Closes the last run, `closing` it already.
    void settle(const Run& run) {
        isOpen_ = false;
        const std::int32_t here = potential(run);
        ends_.dropIf([&](const End& earlier) { return earlier.potential >= here; });
        const bool outdone = std::any_of(ends_.begin(), ends_.end(), [&](const End& earlier) {
            return here - earlier.potential >=
                   2 * static_cast<std::int32_t>(std::bit_width(run.end - earlier.position));
        });
        if (!outdone) ends_.push({here, run.end});
    }

    // Keeps only `end`, which outdoes every end kept.
    void restart(const End& end) { ends_.restart(end); }

private:
    Ends ends_;
    // The last run, until a later one closes it.
    struct Open {
        std::uint32_t start, end;
        std::int32_t literals;
        std::uint32_t literalsFrom;
    } open_{};
    bool isOpen_ = false;
};

enum class Block : std::uint8_t { Literals, LastOffset, NewOffset };

struct Step {
    Block block;
    std::uint32_t start, end, offset;
};

// The cheapest way to a position whose last block is a copy, or literals.
struct Way {
    std::int32_t cost = Unreachable;
    std::uint32_t from = 0;   // where its last block starts
    std::uint32_t offset = 0; // a copy's
    bool lastOffset = false;  // a copy from the last offset, which starts a match run
};

// The cheapest of the ways offered to ranges of positions, asked position by position: a tree of
// ranges halved level by level, each holding the cheapest way offered to all of it.
class RangeOffers {
public:
    explicit RangeOffers(std::size_t size) : leaves_(std::bit_ceil(size)), ranges_(2 * leaves_) {}

    void offer(std::uint32_t first, std::uint32_t last, const Way& way) {
        for (std::size_t from = first + leaves_, to = last + leaves_ + 1; from < to;
             from /= 2, to /= 2) {
            if (from % 2 == 1) lower(ranges_[from++], way);
            if (to % 2 == 1) lower(ranges_[--to], way);
        }
    }
    Way cheapestAt(std::uint32_t position) const {
        Way best;
        for (std::size_t range = position + leaves_; range > 0; range /= 2)
            lower(best, ranges_[range]);
        return best;
    }

private:
    static void lower(Way& kept, const Way& way) {
        if (way.cost < kept.cost) kept = way;
    }
    std::size_t leaves_;
    std::vector<Way> ranges_;
};
// A match run open to new-offset copies.
struct OpenRun {
    std::uint32_t start, end, offset;
};
constexpr std::uint32_t Short_Copies = 32; // lengths below offered one by one; longer band by band

class Parse {
public:
    // The parse of `raw`, unless `stop` asks first: it looks once a byte.
    Parse(std::span<const std::uint8_t> raw, std::stop_token stop)
        : raw_(raw), size_(static_cast<std::uint32_t>(raw.size())), copies_(size_ + 1),
          literals_(size_ + 1), ways_(size_ + 1), afterCopies_(size_ + 1),
          offsets_(std::min<std::size_t>(size_, Zx0_Max_Offset) + 1), sleeps_(offsets_.size()),
          skipsOver_(offsets_.size(), Awake), passedOver_(offsets_.size()), closingAt_(size_ + 1),
          looked_(offsets_.size()), longCopies_(size_ + 1) {
        offsets_[1].startAtStream();
        RunStarts runStarts(raw);
        runStarts.at(0, [](std::uint32_t) {});
        for (std::uint32_t position = 1; position < size_; ++position) {
            if (stop.stop_requested()) {
                stopped_ = true;
                return;
            }
            arrive(position);
            closeRunsEndingAt(position);
            level_ = ways_.value(position) - 6 * static_cast<std::int32_t>(position);
            // The runs to look at, in the order they start: every one but the one-byte runs of
            // offsets far under their floor, left out without a branch.
            std::size_t count = 0;
            const bool last = position + 1 == size_;
            runStarts.at(position, [&](std::uint32_t offset) {
                const bool oneByte = last || raw_[position + 1] != raw_[position + 1 - offset];
                const bool deep = skipsOver_[offset] > level_;
                looked_[count] = {offset, oneByte, deep};
                count += !oneByte || !deep;
            });
            for (std::size_t i = 0; i < count; ++i)
                startRun(position, looked_[i]);
        }
        arrive(size_);
    }

    bool stopped() const { return stopped_; }

    // The blocks of the cheapest stream, first to last.
    std::vector<Step> steps() {
        std::vector<Step> steps;
        std::uint32_t position = size_;
        bool copy = copies_[size_].cost < literals_[size_].cost;
        while (position > 0) {
            if (!copy) {
                const std::uint32_t from = literals_[position].from;
                steps.push_back({Block::Literals, from, position, 0});
                position = from;
                copy = true;
                continue;
            }
            const Way& way = copies_[position];
            if (!way.lastOffset) {
                steps.push_back({Block::NewOffset, way.from, position, way.offset});
                position = way.from;
                copy = copies_[position].cost < literals_[position].cost;
                continue;
            }
            position = offsetChain(way.offset, way.from, position, steps);
            copy = position > 0 && copies_[position].cost < literals_[position].cost;
        }
        std::reverse(steps.begin(), steps.end());
        return steps;
    }

private:
    void offerCopy(std::uint32_t at, const Way& way) {
        if (way.cost < copies_[at].cost) copies_[at] = way;
    }

    // The cheapest ways to `position`, every earlier one known.
    void arrive(std::uint32_t position) {
        offerCopy(position, longCopies_.cheapestAt(position));
        for (int cls = 0; cls < Offset_Classes; ++cls) {
            auto& open = openRuns_[cls];
            while (!open.empty() && open.front().end < position)
                open.pop_front();
            if (open.empty() || open.front().start + 2 > position) continue;
            const Cheapest fresh = newOffsetCopy(ways_, open.front().start, position, cls);
            offerCopy(position, {fresh.cost, fresh.from, open.front().offset, false});
        }
        Way& literals = literals_[position];
        literals = {gamma(position) + 8 * static_cast<std::int32_t>(position), 0};
        if (position > 1) {
            const Cheapest after = cheapestBefore(afterCopies_, 1, position, 0);
            const std::int32_t cost = after.cost + 1 + 8 * static_cast<std::int32_t>(position);
            if (cost < literals.cost) literals = {cost, after.from};
        }
        ways_.set(position, std::min(copies_[position].cost, literals.cost));
        afterCopies_.set(position,
                         copies_[position].cost - 8 * static_cast<std::int32_t>(position));
    }

    struct Looked {
        std::uint32_t offset;
        bool oneByte;
        bool deep; // its offset sleeps far enough under its floor
    };

    // A match run of an offset from `start`: its copies from the last offset, and new-offset
    // copies.
    void startRun(std::uint32_t start, const Looked& run) {
        const std::uint32_t offset = run.offset;
        const std::uint32_t end =
            run.oneByte ? start + 1 : start + 2 + matchLength(raw_, start + 2, offset);
        if (run.deep)
            passOver(offset, start, end);
        else if (!passesOver(start, end, offset))
            offerLastOffset(start, end, offset);
        auto& open = openRuns_[offsetClass(offset)];
        if (end - start >= 2 && (open.empty() || open.back().end < end))
            open.push_back({start, end, offset});
    }
    void offerLastOffset(std::uint32_t start, std::uint32_t end, std::uint32_t offset) {
        const OffsetWays::Run run = offsets_[offset].begin(offset, start, end, ways_);
        if (run.literals >= Unreachable) return;
        const std::int32_t cost = run.literals + 1;
        for (std::uint32_t at = start + 1; at <= std::min(end, start + Short_Copies - 1); ++at)
            offerCopy(at, {cost + gamma(at - start), start, offset, true});
        for (std::uint32_t band = Short_Copies; start + band <= end; band *= 2)
            longCopies_.offer(start + band, std::min(end, start + 2 * band - 1),
                              {cost + gamma(band), start, offset, true});
    }

    // Whether the run [start, end) of a sleeping offset is passed over: one whose literals cost
    // more than the cheapest way to `start` and a new offset's 8 bits and MSB, less 1. Then each
    // of its copies from the last offset costs more than a new-offset copy from that cheapest way
    // (copies of two bytes or more: the one its class offers each position is as cheap), or than
    // literals (one byte: the cheapest way to `start`, then one literal, is cheaper by 2 bits or
    // more, and so is any literal run after it), so none is offered; and a run of two bytes or
    // more has its new offset's copy for cheapest. Most runs of a block of few byte values are of
    // this kind: an offset whose ends all give such literals sleeps, keeping its ends as they
    // were and only a floor under those of the runs it passes over, until a run of it may be
    // cheaper; then it reads those runs again, so that its ends are what they would have been.
    bool passesOver(std::uint32_t start, std::uint32_t end, std::uint32_t offset) {
        Sleep& sleep = sleeps_[offset];
        const std::int32_t bits = classBits(offsetClass(offset));
        // The floor over which the run's literals, at least the floor, 1 and 8 bits a byte to
        // `start`, are that dear.
        const std::int32_t dear =
            ways_.value(start) - 8 * static_cast<std::int32_t>(start) + 6 + bits;
        if (skipsOver_[offset] == Awake) {
            OffsetWays& ways = offsets_[offset];
            ways.close(offset, ways_);
            const std::int32_t lowest = ways.lowestPotential();
            if (lowest <= dear) return false;
            sleep = {lowest, start, start, Unreachable};
        }
        const std::int32_t floor = sleep.floorAt(start);
        if (floor <= dear) {
            wake(offset, start);
            return false;
        }
        if (end - start == 1) {
            // Its end: its literals, its copy's 2 bits and the flag, less 8 bits a byte.
            sleep.floor = floor - 4;
            sleep.since = start + 2;
        } else {
            sleep.floor = floor;
            sleep.since = start;
            passOver(offset, start, end);
        }
        skipsOver_[offset] = sleep.floor + 2 * static_cast<std::int32_t>(sleep.since) - 6 - bits;
        return true;
    }
    // A run of two bytes or more passed over: its end, a new offset's copy, is known once the
    // costs before it are.
    void passOver(std::uint32_t offset, std::uint32_t start, std::uint32_t end) {
        if (end == size_) return;
        passedOver_[offset] = {start, closingAt_[end]};
        closingAt_[end] = offset;
    }
    void closeRunsEndingAt(std::uint32_t end) {
        for (std::uint32_t offset = closingAt_[end]; offset != 0;
             offset = passedOver_[offset].next) {
            // A new offset's copy to an end under the floor outdoes every end the offset kept or
            // passed over.
            Sleep& sleep = sleeps_[offset];
            const std::uint32_t start = passedOver_[offset].start;
            const int cls = offsetClass(offset);
            const std::int32_t potential = cheapestCopyBefore(start, end) + 8 + classBits(cls) + 1 -
                                           8 * static_cast<std::int32_t>(end);
            if (potential > sleep.floorAt(start)) {
                wake(offset, end);
                continue;
            }
            sleep = {potential, end + 1, end, potential};
            skipsOver_[offset] =
                potential + 2 * static_cast<std::int32_t>(end + 1) - 6 - classBits(cls);
        }
    }
    // The cheapest way to a position from `start` on, and gamma of the copy from it to `end`,
    // shared by the runs of every offset that end at `end` after starting at `start`.
    std::int32_t cheapestCopyBefore(std::uint32_t start, std::uint32_t end) {
        const std::uint32_t length = end - start;
        if (length >= Shared_Lengths) return cheapestBefore(ways_, start, end, 1).cost;
        auto& [at, cost] = sharedCopies_[length];
        if (at != end) {
            at = end;
            cost = cheapestBefore(ways_, start, end, 1).cost;
        }
        return cost;
    }
    // The runs a sleeping offset passed over, read again in order.
    void wake(std::uint32_t offset, std::uint32_t position) {
        OffsetWays& ways = offsets_[offset];
        const Sleep& sleep = sleeps_[offset];
        if (sleep.outdoing < Unreachable) ways.restart({sleep.outdoing, sleep.from});
        for (std::uint32_t at = sleep.from; at < position; ++at)
            if (isRunStart(at, offset))
                ways.begin(offset, at, at + matchLength(raw_, at, offset), ways_);
        skipsOver_[offset] = Awake;
    }

    bool isRunStart(std::uint32_t at, std::uint32_t offset) const {
        return raw_[at] == raw_[at - offset] &&
               (at == offset || raw_[at - 1] != raw_[at - 1 - offset]);
    }

    // The blocks of `offset`'s ways back from its copy [start, end) from the last offset, to the
    // stream's start or a new-offset copy, by reading that offset's runs again; where they reach.
    std::uint32_t offsetChain(std::uint32_t offset, std::uint32_t start, std::uint32_t end,
                              std::vector<Step>& steps) {
        OffsetWays ways;
        if (offset == 1) ways.startAtStream();
        std::vector<OffsetWays::Run> runs;
        for (std::uint32_t at = offset; at <= start; ++at) {
            if (!isRunStart(at, offset)) continue;
            if (!runs.empty()) runs.back() = *ways.close(offset, ways_);
            runs.push_back(ways.begin(offset, at, at + matchLength(raw_, at, offset), ways_));
        }
        const OffsetWays::Run* run = &runs.back();
        for (;;) {
            steps.push_back({Block::LastOffset, run->start, end, offset});
            steps.push_back({Block::Literals, run->literalsFrom, run->start, 0});
            if (run->literalsFrom == 0) return 0;
            // No two runs of one offset end together.
            const OffsetWays::Run& before =
                *std::ranges::lower_bound(runs, run->literalsFrom, {}, &OffsetWays::Run::end);
            end = before.end;
            if (before.newOffset) {
                steps.push_back({Block::NewOffset, before.copyFrom, end, offset});
                return before.copyFrom;
            }
            run = &before;
        }
    }

    std::span<const std::uint8_t> raw_;
    std::uint32_t size_;
    bool stopped_ = false;
    std::vector<Way> copies_;
    std::vector<Way> literals_;
    LowestOf ways_;        // the cheapest way of any kind to each position, before a new offset
    LowestOf afterCopies_; // the cheapest copy's, less 8 bits a byte, before literals
    std::vector<OffsetWays> offsets_;
    // An offset asleep keeps in `offsets_` the ends of its runs before `from` only, or, when
    // `outdoing` is reachable, the end at `from` of potential `outdoing` that outdoes them; no
    // end it kept or passed over has a potential under `floor`, less 4 bits for each one-byte
    // run that may have started from `since` (unless it is unreachable, from no literals at
    // all).
    struct Sleep {
        std::int32_t floor = 0;
        std::uint32_t since = 0;
        std::uint32_t from = 0;
        std::int32_t outdoing = Unreachable;
        // One-byte runs start two bytes apart at least.
        std::int32_t floorAt(std::uint32_t start) const {
            return floor - 4 * static_cast<std::int32_t>((start - since) / 2);
        }
    };
    std::vector<Sleep> sleeps_;
    // Of each offset, the level under which its runs are passed over without a look at its
    // sleep: the floor less 2 bits a byte since stays above the literals that would make them
    // dear (`level_` at each position). Awake offsets have the lowest.
    static constexpr std::int32_t Awake = std::numeric_limits<std::int32_t>::min();
    std::vector<std::int32_t> skipsOver_;
    std::int32_t level_ = 0; // the cheapest way to the position, less 6 bits a byte
    // A sleeping offset's run of two bytes or more whose end waits for the costs before it, in
    // the list of those ending at the same position (0 ends it).
    struct PassedOver {
        std::uint32_t start = 0, next = 0;
    };
    std::vector<PassedOver> passedOver_;
    std::vector<std::uint32_t> closingAt_; // the first offset of each position's list
    // Of each length of run, the cheapest way before a new offset's copy to the end last asked.
    static constexpr std::uint32_t Shared_Lengths = 64;
    struct SharedCopy {
        std::uint32_t end = 0;
        std::int32_t cost = 0;
    };
    std::array<SharedCopy, Shared_Lengths> sharedCopies_;
    std::vector<Looked> looked_; // the runs of one position to look at
    RangeOffers longCopies_;     // from the last offset, by the bands of lengths one gamma covers
    // Of each offset class, the runs no earlier run outlasts: the earliest holds the longest copy.
    std::array<std::deque<OpenRun>, Offset_Classes> openRuns_;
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
    return *zx0Pack(raw, {});
}

std::optional<std::vector<std::uint8_t>> zx0Pack(std::span<const std::uint8_t> raw,
                                                 std::stop_token stop) {
    if (raw.empty()) return std::vector<std::uint8_t>{};
    Parse parse(raw, std::move(stop));
    if (parse.stopped()) return std::nullopt;
    BitWriter out;
    for (const Step& step : parse.steps()) {
        const std::uint32_t length = step.end - step.start;
        switch (step.block) {
        case Block::Literals:
            if (step.start > 0) out.bit(false);
            out.gamma(length);
            for (std::uint32_t i = step.start; i < step.end; ++i)
                out.byte(raw[i]);
            break;
        case Block::LastOffset:
            out.bit(false);
            out.gamma(length);
            break;
        case Block::NewOffset:
            out.bit(true);
            out.gamma(offsetMsb(step.offset), true);
            out.gamma(length - 1, false, offsetLsb(step.offset));
            break;
        }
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
    return *zx0PackedFile(file, {});
}

std::optional<std::vector<std::uint8_t>> zx0PackedFile(std::span<const std::uint8_t> file,
                                                       std::stop_token stop) {
    const auto header = readAmsdosHeader(file);
    if (!header) return zx0Pack(file, std::move(stop));
    const auto payload =
        file.subspan(Amsdos_Header_Size,
                     std::min<std::size_t>(header->length, file.size() - Amsdos_Header_Size));
    std::vector<std::uint8_t> packed(file.begin(), file.begin() + Amsdos_Header_Size);
    const auto packedPayload = zx0Pack(payload, std::move(stop));
    if (!packedPayload) return std::nullopt;
    const std::vector<std::uint8_t>& bytes = *packedPayload;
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
