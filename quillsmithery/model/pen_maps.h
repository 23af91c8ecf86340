#pragma once

#include "figure.h"
#include "region.h"
#include "sprite_editor.h"

#include <array>
#include <vector>

// Pens changed for others across many sprites at once: one pen replaced by another, two pens
// swapped with their inks, and a new palette's inks taken while the sprites keep their look.
namespace quill {

// The pen each pen becomes, indexed by the old pen's number.
using PenMap = std::array<Pen, Pen::Count>;

// Every pen as itself.
PenMap identityPenMap();

// The sprites' pens through the map; sprites it leaves as they were, and slots that cannot be
// edited, are not in the change.
SpriteChanges mapPens(const SpriteBank& bank, const std::vector<int>& sprites, const PenMap& map);

// "Remplacer un stylo…": pen `from` becomes pen `to` in the sprites, or in the cells of a region
// of a figure (clipped to the figure; places past the last editable sprite take nothing).
SpriteChanges replacePen(const SpriteBank& bank, const std::vector<int>& sprites, Pen from, Pen to);
SpriteChanges replacePen(const SpriteBank& bank, const Figure& figure, const CellRect& region,
                         Pen from, Pen to);

// The sprites 1..127, every one the editor shows.
std::vector<int> editableSprites();

// Pens the sprites use that a remap turns into one same pen, in increasing order.
struct PenMerge {
    std::vector<Pen> pens;
    Pen into;
    bool operator==(const PenMerge&) const = default;
};

// A change of the pens that changes the inks with them, as one step.
struct PenRemap {
    SpriteChanges changes;
    Palette palette;
    // How many of the pens the sprites use found no ink of exactly their colour.
    int inexactPens = 0;
    // In the order of the pens they become.
    std::vector<PenMerge> merges = {};
};

// "Échanger deux stylos…": pens a and b change places in every editable sprite and so do their
// inks, so every sprite shows as before; a way to put a palette in another order.
PenRemap swapPens(const SpriteBank& bank, const Palette& palette, Pen a, Pen b);

// "Garder les couleurs": the inks become `after` and each pen of every editable sprite that is
// used becomes the pen whose new ink looks nearest to its old ink (CIE L*a*b* distance of the
// display colours) (the pen itself first, then the lowest, among equals). Pen 0 is left out on
// both sides: it is the transparent pen of masked sprites, so it stays pen 0 whatever its ink and
// no other pen becomes it. An empty sprite stays empty: it has no colour to keep, and pen 0 is
// what makes it count as unused.
PenRemap keepColors(const SpriteBank& bank, const Palette& before, const Palette& after);

} // namespace quill
