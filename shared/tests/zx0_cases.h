#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace cpc::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

// FNV-1a of a block: a packed stream compared with the one written before, without keeping it.
inline std::uint32_t fnv1a(const Bytes& bytes) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

// A screen-like block: rows of a repeated pattern with a few changed bytes.
inline Bytes patterned(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i % 80 < 40 ? 0xC0 : 0x0C) ^ (i % 997 == 0 ? i : 0));
    return bytes;
}

struct Zx0Case {
    const char* name;
    Bytes raw;
    std::size_t largestPacked;
};

// Blocks at the edges of the format: none, one byte, no repeat at all, one long repeat, and
// repeats near and far (past the 32640 bytes an offset reaches).
inline std::vector<Zx0Case> zx0Cases() {
    Bytes farRepeat = randomBytes(40000, 2);
    std::copy(farRepeat.begin() + 9000, farRepeat.begin() + 9300, farRepeat.end() - 300);
    return {
        {"empty", {}, 0},
        {"one byte", {0x42}, 4},
        {"two equal bytes", {7, 7}, 5},
        {"random", randomBytes(3000, 1), 3000 + 3000 / 8},
        {"all equal, 16 KB", Bytes(16384, 0xFF), 8},
        {"all equal, 64 KB", Bytes(65536, 0), 10},
        {"patterned screen", patterned(16384), 1200},
        {"far repeat", farRepeat, 40000 + 40000 / 8 - 250},
    };
}

} // namespace cpc::testing
