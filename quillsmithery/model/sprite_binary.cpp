#include "sprite_binary.h"

#include "shared/model/mode0_codec.h"
#include "shared/model/palette_basic.h"
#include "shared/model/zx0.h"
#include "sprite_loader_listing.h"

#include <algorithm>

namespace quill {

std::vector<std::uint8_t> spriteBinary(const SpriteBank& bank) {
    std::vector<std::uint8_t> bytes;
    for (const Sprite& sprite : bank) {
        if (!isUsed(sprite)) continue;
        for (int p = 0; p < Sprite_Pixels; p += 2)
            bytes.push_back(cpc::encodeMode0(sprite[p], sprite[p + 1]));
    }
    bytes.resize(bytes.size() + Sprite_Bytes, 0); // the final empty sprite
    return bytes;
}

std::vector<std::uint8_t> spriteBinaryFile(const SpriteBank& bank, const std::string& name) {
    return cpc::disc::binaryFile(*cpc::disc::amsdosName(name), Sprite_Binary_Address, 0,
                                 spriteBinary(bank));
}

std::vector<std::uint8_t>
animationBinary(const SpriteBank& bank, std::span<const Animation> animations, SpriteMasks masks) {
    std::vector<std::uint8_t> bytes;
    for (const Animation& animation : animations)
        for (int frame = 0; frame < animation.frames(); ++frame) {
            const auto frameData = frameBytes(bank, animation, frame, masks);
            bytes.insert(bytes.end(), frameData.begin(), frameData.end());
        }
    return bytes;
}

std::vector<std::uint8_t> animationBinaryFile(const SpriteBank& bank,
                                              std::span<const Animation> animations,
                                              SpriteMasks masks,
                                              const cpc::disc::AmsdosName& name) {
    return cpc::disc::binaryFile(name, Animation_Binary_Address, 0,
                                 animationBinary(bank, animations, masks));
}

std::vector<cpc::disc::FileForDisc> spriteDiscFiles(const SpriteBank& bank, const Palette& palette,
                                                    const cpc::disc::ExportNames& names) {
    return {{names.binary, spriteBinaryFile(bank, names.binary)},
            {names.listing, cpc::disc::asciiFile(spriteLoaderListing(bank, names.binary))},
            {names.palette, cpc::disc::asciiFile(cpc::paletteBasicListing(palette))}};
}

namespace {

bool endsWithEmptySprite(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= Sprite_Bytes && std::all_of(bytes.end() - Sprite_Bytes, bytes.end(),
                                                       [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

SpriteBinaryReadings spriteBinaryReadings(std::span<const std::uint8_t> data) {
    SpriteBinaryReadings readings;
    if (data.size() % Sprite_Bytes == 0) readings.raw.emplace(data.begin(), data.end());
    // No stream is empty: the unpacker's nothing for no bytes is no reading.
    if (data.empty()) return readings;
    auto unpacked = cpc::zx0Unpack(data, Longest_Sprite_Binary);
    if (!unpacked || unpacked->size() % Sprite_Bytes != 0) return readings;
    if (endsWithEmptySprite(*unpacked)) readings.raw.reset();
    readings.packed = std::move(unpacked);
    return readings;
}

std::vector<Sprite> spritesOfBinary(std::span<const std::uint8_t> bytes) {
    std::vector<Sprite> sprites;
    for (std::size_t at = 0; at + Sprite_Bytes <= bytes.size(); at += Sprite_Bytes) {
        Sprite sprite;
        for (int b = 0; b < Sprite_Bytes; ++b) {
            const cpc::PenPair pair = cpc::decodeMode0(bytes[at + b]);
            sprite[2 * b] = pair.left;
            sprite[2 * b + 1] = pair.right;
        }
        sprites.push_back(sprite);
    }
    if (!sprites.empty() && !isUsed(sprites.back())) sprites.pop_back();
    return sprites;
}

} // namespace quill
