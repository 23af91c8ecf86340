#include "sprite_source.h"

#include "shared/model/mode0_codec.h"

#include <string>

namespace quill {

namespace {

// A Mode 0 byte's left pixel holds bits 7, 5, 3, 1 (&AA), the right one bits 6, 4, 2, 0 (&55).
std::uint8_t maskOf(cpc::Pen left, cpc::Pen right) {
    return static_cast<std::uint8_t>((left.number() == 0 ? 0xAA : 0) |
                                     (right.number() == 0 ? 0x55 : 0));
}

// Pens two by two into Mode 0 bytes, each after its mask when asked.
std::vector<std::uint8_t> bytesOf(std::span<const Pen> pens, SpriteMasks masks) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t p = 0; p + 1 < pens.size(); p += 2) {
        if (masks == SpriteMasks::Interleaved) bytes.push_back(maskOf(pens[p], pens[p + 1]));
        bytes.push_back(cpc::encodeMode0(pens[p], pens[p + 1]));
    }
    return bytes;
}

void appendPalette(std::vector<cpc::ByteBlock>& blocks, const Palette& palette) {
    for (cpc::ByteBlock& block : cpc::paletteBlocks(palette))
        blocks.push_back(std::move(block));
}

// "NAME_width" (Mode 0 bytes a line on screen) and "NAME_height" (lines), what a drawing
// routine loops over, after the comment saying how the bytes are laid out.
void appendLayout(std::vector<cpc::ByteBlock>& blocks, const std::string& name,
                  const std::string& what, BlockShape shape, SpriteMasks masks) {
    const int width = widthInBytes(shape);
    const int height = heightInLines(shape);
    std::string layout = what + " : " + std::to_string(height) +
                         " lignes de haut en bas, chacune de " + std::to_string(width) +
                         " octets du mode 0 de gauche à droite";
    std::vector<std::string> comment{layout + (masks == SpriteMasks::Without ? "." : ",")};
    if (masks == SpriteMasks::Interleaved)
        comment.push_back("chaque octet précédé de son masque (ses bits à 1 sous le stylo 0), " +
                          std::to_string(2 * width) + " octets par ligne.");
    blocks.push_back(cpc::namedNumber(name + "_width", width, std::move(comment)));
    blocks.push_back(cpc::namedNumber(name + "_height", height));
}

} // namespace

std::vector<cpc::ByteBlock> spriteSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                               SpriteMasks masks) {
    std::vector<cpc::ByteBlock> blocks;
    std::vector<std::string> used;
    for (int slot = 0; slot < Bank_Slots; ++slot) {
        const Sprite& sprite = bank[slot];
        if (!isUsed(sprite)) continue;
        used.push_back("sprite_" + std::to_string(slot));
        blocks.push_back({used.back(), bytesOf(sprite, masks)});
    }
    appendPalette(blocks, palette);
    if (!used.empty()) blocks.push_back(cpc::addressTable("sprites", used));
    blocks.push_back(cpc::namedNumber("sprite_count", static_cast<int>(used.size())));
    appendLayout(blocks, "sprite", "Chaque sprite", {1, 1}, masks);
    return blocks;
}

int playingMode(const Animation& animation) {
    return animation.playback == Playback::Loop ? 0 : 1;
}

std::vector<Pen> framePens(const SpriteBank& bank, const Animation& animation, int frame) {
    const BlockShape shape = animation.shape;
    const int first = animation.frameFirstSprite(frame);
    std::vector<Pen> pens;
    pens.reserve(static_cast<std::size_t>(shape.sprites() * Sprite_Pixels));
    for (int y = 0; y < shape.down * Sprite_Rows; ++y)
        for (int across = 0; across < shape.across; ++across) {
            const Sprite& sprite = bank[first + (y / Sprite_Rows) * shape.across + across];
            const auto row = sprite.begin() + (y % Sprite_Rows) * Sprite_Columns;
            pens.insert(pens.end(), row, row + Sprite_Columns);
        }
    return pens;
}

std::vector<std::uint8_t> frameBytes(const SpriteBank& bank, const Animation& animation, int frame,
                                     SpriteMasks masks) {
    return bytesOf(framePens(bank, animation, frame), masks);
}

std::vector<cpc::ByteBlock> animationSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                                  std::span<const Animation> animations,
                                                  SpriteMasks masks) {
    std::vector<cpc::ByteBlock> blocks;
    for (const Animation& animation : animations) {
        std::vector<std::string> frames;
        std::vector<std::uint8_t> durations;
        for (int frame = 0; frame < animation.frames(); ++frame) {
            frames.push_back(animation.name + "_" + std::to_string(frame));
            blocks.push_back({frames.back(), frameBytes(bank, animation, frame, masks)});
            durations.push_back(static_cast<std::uint8_t>(animation.durations[frame]));
        }
        blocks.push_back(cpc::addressTable(animation.name + "_frames", frames));
        blocks.push_back({animation.name + "_durations", durations});
        blocks.push_back(cpc::namedNumber(animation.name + "_count", animation.frames()));
        blocks.push_back(cpc::namedNumber(animation.name + "_mode", playingMode(animation),
                                          {"0 en boucle, 1 en aller-retour (les images 0 à n-1, "
                                           "puis n-2 à 1, et de nouveau)."}));
        appendLayout(blocks, animation.name, "Chaque image de " + animation.name, animation.shape,
                     masks);
    }
    appendPalette(blocks, palette);
    return blocks;
}

} // namespace quill
