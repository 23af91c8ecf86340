#pragma once

#include "quillsmithery/model/sprite_binary.h"
#include "shared/model/zx0.h"

#include <random>

// SPRITE.BIN data of seeded random sprites, for the tests of what its bytes read as.
namespace quill {

// `count` sprites from slot `first`, their pens drawn from the first few, as many as the seed
// says, so that some pack well and some hardly.
inline SpriteBank seededBank(unsigned seed, int first, int count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pen(0, int(seed % Pen::Count));
    SpriteBank bank{};
    for (int s = first; s < first + count; ++s) {
        for (Pen& p : bank[s])
            p = Pen(pen(random));
        bank[s][0] = Pen(1); // used, whatever the draw
    }
    return bank;
}

// A bank whose packed SPRITE.BIN data is a whole number of sprites long, as one in 64 is.
inline SpriteBank bankPackingIntoWholeSprites() {
    for (unsigned seed = 1;; ++seed) {
        const SpriteBank bank = seededBank(seed, 1, 1 + int(seed % 5));
        if (cpc::zx0Pack(spriteBinary(bank)).size() % Sprite_Bytes == 0) return bank;
    }
}

// Sprites another program packed, with no empty sprite after them, into a stream a whole number
// of sprites long, two at least, and shorter than they are: bytes that read as raw sprites too,
// fewer of them.
struct TwoWayBytes {
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> unpacked;
};
inline TwoWayBytes bytesReadingBothWays() {
    for (unsigned seed = 1;; ++seed) {
        std::vector<std::uint8_t> sprites = spriteBinary(seededBank(seed, 1, 3 + int(seed % 4)));
        sprites.resize(sprites.size() - Sprite_Bytes);
        std::vector<std::uint8_t> stream = cpc::zx0Pack(sprites);
        if (stream.size() % Sprite_Bytes == 0 && stream.size() >= 2 * Sprite_Bytes &&
            stream.size() < sprites.size())
            return {std::move(stream), std::move(sprites)};
    }
}

} // namespace quill
