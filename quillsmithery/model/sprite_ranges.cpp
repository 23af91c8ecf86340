#include "sprite_ranges.h"

#include "figure.h"

#include <algorithm>
#include <optional>

namespace quill {

namespace {

// Each sprite's own tool, gathered into one change.
template <typename Tool>
SpriteChanges eachSprite(const std::vector<int>& sprites, const Tool& tool) {
    SpriteChanges changes;
    for (int sprite : sprites) {
        const SpriteChanges one = tool(Figure(sprite));
        changes.insert(changes.end(), one.begin(), one.end());
    }
    return changes;
}

// The bank's new order: the slot whose sprite each slot takes, nothing for an empty sprite.
// Slot 0 is never listed, so it never moves.
using Order = std::array<std::optional<int>, Bank_Slots>;

Order unchangedOrder() {
    Order order;
    for (int slot = 0; slot < Bank_Slots; ++slot)
        order[slot] = slot;
    return order;
}

// The editable sprites in their order, without `left`.
std::vector<int> otherSprites(const std::vector<int>& left) {
    std::vector<int> others;
    for (int slot = 1; slot <= Last_Editable_Sprite; ++slot)
        if (!std::binary_search(left.begin(), left.end(), slot)) others.push_back(slot);
    return others;
}

// Slots 1, 2, 3 ... take the sprites listed, in turn; the rest become empty.
Order orderOf(const std::vector<int>& sprites) {
    Order order;
    order[0] = 0;
    for (std::size_t k = 0; k < sprites.size(); ++k)
        order[k + 1] = sprites[k];
    return order;
}

std::optional<Animation> followed(Animation animation, const BankReorder::Places& places) {
    const auto gone = [&](int sprite) { return places[sprite] == BankReorder::Gone; };
    std::vector<int> kept;
    for (int frame = 0; frame < animation.frames(); ++frame) {
        const int first = animation.frameFirstSprite(frame);
        bool allGone = true;
        for (int sprite = first; sprite < first + animation.shape.sprites(); ++sprite)
            allGone = allGone && gone(sprite);
        if (!allGone) kept.push_back(animation.durations[frame]);
    }
    int first = animation.first;
    while (first <= animation.lastSprite() && gone(first))
        ++first;
    if (kept.empty()) return std::nullopt;
    animation.first = places[first];
    animation.durations = kept;
    while (animation.frames() > 0 && animation.lastSprite() > Last_Editable_Sprite)
        animation.durations.pop_back();
    if (animation.frames() == 0) return std::nullopt;
    return animation;
}

BankReorder reordered(const SpriteBank& bank, const std::vector<Animation>& animations,
                      const Order& order) {
    BankReorder result;
    result.places.fill(BankReorder::Gone);
    for (int slot = 0; slot < Bank_Slots; ++slot)
        if (order[slot]) result.places[*order[slot]] = slot;
    for (int slot = 1; slot <= Last_Editable_Sprite; ++slot) {
        const Sprite after = order[slot] ? bank[*order[slot]] : Sprite{};
        if (after != bank[slot]) result.changes.push_back({slot, bank[slot], after});
    }
    for (const Animation& animation : animations)
        if (auto moved = followed(animation, result.places))
            result.animations.push_back(std::move(*moved));
    return result;
}

} // namespace

std::vector<Sprite> copySprites(const SpriteBank& bank, const std::vector<int>& sprites) {
    std::vector<Sprite> copied;
    for (int sprite : sprites)
        copied.push_back(bank[sprite]);
    return copied;
}

SpritesPaste pasteSprites(const SpriteBank& bank, int first, const std::vector<Sprite>& copied) {
    SpritesPaste paste;
    for (std::size_t k = 0; k < copied.size(); ++k) {
        const int slot = first + static_cast<int>(k);
        if (!isEditableSprite(slot)) break;
        if (isUsed(bank[slot])) paste.overwritten.push_back(slot);
        if (bank[slot] != copied[k]) paste.changes.push_back({slot, bank[slot], copied[k]});
    }
    return paste;
}

SpriteChanges clearSprites(const SpriteBank& bank, const std::vector<int>& sprites) {
    return eachSprite(sprites, [&](const Figure& sprite) { return clearFigure(bank, sprite); });
}

SpriteChanges flipSprites(const SpriteBank& bank, const std::vector<int>& sprites, Flip flip) {
    return eachSprite(sprites,
                      [&](const Figure& sprite) { return flipFigure(bank, sprite, flip); });
}

SpriteChanges shiftSprites(const SpriteBank& bank, const std::vector<int>& sprites,
                           Shift direction) {
    return eachSprite(sprites,
                      [&](const Figure& sprite) { return shiftFigure(bank, sprite, direction); });
}

BankReorder insertSprite(const SpriteBank& bank, const std::vector<Animation>& animations, int at) {
    Order order = unchangedOrder();
    order[at].reset();
    for (int slot = at + 1; slot <= Last_Editable_Sprite; ++slot)
        order[slot] = slot - 1;
    BankReorder result = reordered(bank, animations, order);
    result.losesSprite = isUsed(bank[Last_Editable_Sprite]);
    return result;
}

BankReorder deleteSprites(const SpriteBank& bank, const std::vector<Animation>& animations,
                          const std::vector<int>& sprites) {
    return reordered(bank, animations, orderOf(otherSprites(sprites)));
}

BankReorder moveSprites(const SpriteBank& bank, const std::vector<Animation>& animations,
                        const std::vector<int>& sprites, int to) {
    std::vector<int> sequence = otherSprites(sprites);
    const int place = std::clamp(to - 1, 0, static_cast<int>(sequence.size()));
    sequence.insert(sequence.begin() + place, sprites.begin(), sprites.end());
    return reordered(bank, animations, orderOf(sequence));
}

} // namespace quill
