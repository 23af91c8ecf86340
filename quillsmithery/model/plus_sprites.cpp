#include "plus_sprites.h"

#include <string>

namespace quill {

std::vector<std::uint8_t> plusSpriteBytes(const SpriteBank& bank, const Figure& figure) {
    const PlusSpriteGrid grid = plusSpriteGrid(figure.shape());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(grid.count() * Plus_Sprite_Bytes), 0);
    for (int cell = 0; cell < figure.cells(); ++cell) {
        const int x = cell % figure.width(), y = cell / figure.width();
        const int sprite = y / Plus_Sprite_Side * grid.across + x / Plus_Sprite_Side;
        const auto pen = penAt(bank, figure, cell);
        bytes[static_cast<std::size_t>(
            sprite * Plus_Sprite_Bytes + y % Plus_Sprite_Side * Plus_Sprite_Side +
            x % Plus_Sprite_Side)] = static_cast<std::uint8_t>(pen ? pen->number() : 0);
    }
    return bytes;
}

std::array<cpc::PlusColor, Plus_Sprite_Colors> plusSpriteColors(const Palette& palette) {
    std::array<cpc::PlusColor, Plus_Sprite_Colors> colors;
    for (int c = 0; c < Plus_Sprite_Colors; ++c)
        colors[static_cast<std::size_t>(c)] =
            cpc::plusColorOf(palette[static_cast<std::size_t>(c + 1)]);
    return colors;
}

std::vector<Figure> animationFigures(const Animation& animation) {
    std::vector<Figure> figures;
    for (int frame = 0; frame < animation.frames(); ++frame)
        figures.push_back(frameFigure(animation, frame));
    return figures;
}

std::vector<std::uint8_t> plusSpriteData(const SpriteBank& bank, const Palette& palette,
                                         std::span<const Figure> frames) {
    const PlusSpriteGrid grid = plusSpriteGrid(frames.front().shape());
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(frames.size()),
                                   static_cast<std::uint8_t>(grid.count()),
                                   static_cast<std::uint8_t>(grid.across),
                                   static_cast<std::uint8_t>(grid.down), Plus_Sprite_Magnification};
    for (const cpc::PlusColor color : plusSpriteColors(palette)) {
        const auto bytes = color.bytes();
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    for (int k = 0; k < grid.count(); ++k)
        data.insert(data.end(),
                    {static_cast<std::uint8_t>(grid.x(k)), static_cast<std::uint8_t>(grid.y(k))});
    for (const Figure& frame : frames) {
        const auto sprites = plusSpriteBytes(bank, frame);
        data.insert(data.end(), sprites.begin(), sprites.end());
    }
    return data;
}

std::vector<std::uint8_t> plusSpriteFile(const SpriteBank& bank, const Palette& palette,
                                         std::span<const Figure> frames,
                                         const cpc::disc::AmsdosName& name) {
    return cpc::disc::binaryFile(name, Plus_Sprite_Address, 0,
                                 plusSpriteData(bank, palette, frames));
}

std::vector<cpc::ByteBlock> plusSpriteSourceBlocks(const SpriteBank& bank, const Palette& palette,
                                                   std::span<const Figure> frames) {
    const PlusSpriteGrid grid = plusSpriteGrid(frames.front().shape());
    std::vector<cpc::ByteBlock> blocks;
    std::vector<std::string> names;
    for (const Figure& frame : frames) {
        names.push_back("plus_" + std::to_string(names.size()));
        blocks.push_back({names.back(), plusSpriteBytes(bank, frame)});
    }
    blocks.push_back(cpc::addressTable("plus_frames", names));
    blocks.push_back(cpc::namedNumber("plus_frame_count", static_cast<int>(frames.size())));
    blocks.push_back(cpc::namedNumber(
        "plus_sprite_count", grid.count(),
        {"Chaque image : plus_sprite_count sprites matériels de 256 octets l'un après l'autre, "
         "plus_across par rangée sur plus_down rangées ;",
         "dans chacun, 16 lignes de haut en bas de 16 pixels de gauche à droite, un octet par "
         "pixel (le stylo, 0 transparent).",
         "Le sprite n se copie en &4000 + &100 n, sa place et son agrandissement en &6000 + 8 n "
         "(x4 en largeur, x1 en hauteur : &0D)."}));
    blocks.push_back(cpc::namedNumber("plus_across", grid.across));
    blocks.push_back(cpc::namedNumber("plus_down", grid.down));
    blocks.push_back(cpc::namedNumber("plus_magnification", Plus_Sprite_Magnification));
    cpc::ByteBlock places{"plus_places", {}};
    places.comment = {"La place de chaque sprite matériel depuis le coin haut gauche de la figure "
                      ": x en pixels du mode 0 (4 unités de X de l'ASIC), y en lignes."};
    for (int k = 0; k < grid.count(); ++k)
        places.bytes.insert(places.bytes.end(), {static_cast<std::uint8_t>(grid.x(k)),
                                                 static_cast<std::uint8_t>(grid.y(k))});
    blocks.push_back(std::move(places));
    cpc::ByteBlock colors{"plus_colors", {}};
    colors.comment = {"Les couleurs 1 à 15 des sprites (&0GRB), à copier en &6422."};
    for (const cpc::PlusColor color : plusSpriteColors(palette))
        colors.words.push_back(color.word());
    blocks.push_back(std::move(colors));
    return blocks;
}

} // namespace quill
