#include "pen_maps.h"

#include "shared/model/color_space.h"

#include <algorithm>
#include <bitset>
#include <numeric>

namespace quill {

namespace {

// The pens the sprites hold, one bit each.
std::bitset<Pen::Count> pensUsed(const SpriteBank& bank, const std::vector<int>& sprites) {
    std::bitset<Pen::Count> used;
    for (int slot : sprites)
        for (Pen pen : bank[slot])
            used.set(pen.number());
    return used;
}

// How far apart two colours look, in CIELAB: a dark blue lands nearer black than a bright green
// does, which plain RGB distance gets wrong.
float perceivedDistance(FirmwareColor a, FirmwareColor b) {
    return cpc::squaredDistance(cpc::Hardware_Lab[a.number()], cpc::Hardware_Lab[b.number()]);
}

// The groups of used pens that the map sends to one pen.
std::vector<PenMerge> mergesOf(const PenMap& map, const std::bitset<Pen::Count>& used) {
    std::vector<PenMerge> merges;
    for (int into = 0; into < Pen::Count; ++into) {
        PenMerge merge{{}, Pen(into)};
        for (int old = 0; old < Pen::Count; ++old)
            if (used.test(old) && map[old] == Pen(into)) merge.pens.push_back(Pen(old));
        if (merge.pens.size() > 1) merges.push_back(std::move(merge));
    }
    return merges;
}

} // namespace

PenMap identityPenMap() {
    PenMap map;
    for (int n = 0; n < Pen::Count; ++n)
        map[n] = Pen(n);
    return map;
}

SpriteChanges mapPens(const SpriteBank& bank, const std::vector<int>& sprites, const PenMap& map) {
    SpriteChanges changes;
    for (int slot : sprites) {
        if (!isEditableSprite(slot)) continue;
        Sprite after = bank[slot];
        for (Pen& pen : after)
            pen = map[pen.number()];
        if (after != bank[slot]) changes.push_back({slot, bank[slot], after});
    }
    return changes;
}

SpriteChanges replacePen(const SpriteBank& bank, const std::vector<int>& sprites, Pen from,
                         Pen to) {
    PenMap map = identityPenMap();
    map[from.number()] = to;
    return mapPens(bank, sprites, map);
}

SpriteChanges replacePen(const SpriteBank& bank, const Figure& figure, const CellRect& region,
                         Pen from, Pen to) {
    std::vector<int> cells;
    const int right = std::min(region.x + region.width, figure.width());
    const int bottom = std::min(region.y + region.height, figure.height());
    for (int y = std::max(region.y, 0); y < bottom; ++y)
        for (int x = std::max(region.x, 0); x < right; ++x)
            if (penAt(bank, figure, y * figure.width() + x) == from)
                cells.push_back(y * figure.width() + x);
    return setPens(bank, figure, cells, to);
}

std::vector<int> editableSprites() {
    std::vector<int> sprites(Last_Editable_Sprite);
    std::iota(sprites.begin(), sprites.end(), 1);
    return sprites;
}

PenRemap swapPens(const SpriteBank& bank, const Palette& palette, Pen a, Pen b) {
    PenMap map = identityPenMap();
    std::swap(map[a.number()], map[b.number()]);
    Palette swapped = palette;
    std::swap(swapped[a.number()], swapped[b.number()]);
    return {mapPens(bank, editableSprites(), map), swapped, 0};
}

PenRemap keepColors(const SpriteBank& bank, const Palette& before, const Palette& after) {
    std::vector<int> sprites = editableSprites();
    std::erase_if(sprites, [&](int slot) { return !isUsed(bank[slot]); });
    const std::bitset<Pen::Count> used = pensUsed(bank, sprites);

    PenMap map = identityPenMap();
    int inexact = 0;
    // From pen 1: pen 0 keeps its number and is no other pen's nearest.
    for (int old = 1; old < Pen::Count; ++old) {
        if (!used.test(old)) continue;
        // The pen itself wins a tie, so pens whose ink stays keep their number.
        float best = perceivedDistance(before[old], after[old]);
        for (int candidate = 1; candidate < Pen::Count; ++candidate) {
            const float distance = perceivedDistance(before[old], after[candidate]);
            if (distance < best) {
                best = distance;
                map[old] = Pen(candidate);
            }
        }
        if (after[map[old].number()] != before[old]) ++inexact;
    }
    return {mapPens(bank, sprites, map), after, inexact, mergesOf(map, used)};
}

} // namespace quill
