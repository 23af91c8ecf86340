#include "bank_document.h"

#include <algorithm>

namespace quill {

bool isUsed(const Sprite& sprite) {
    return std::any_of(sprite.begin(), sprite.end(), [](Pen pen) { return pen != Pen(0); });
}

void BankDocument::setSprites(const SpriteChanges& changes, ChangeSide side) {
    for (const SpriteChange& change : changes)
        sprites[change.slot] = side == ChangeSide::Before ? change.before : change.after;
}

void BankDocument::apply(const BankPart& part) {
    for (const auto& [slot, sprite] : part.sprites)
        sprites[slot] = sprite;
    if (part.animations) animations = *part.animations;
    if (part.palette) palette = *part.palette;
}

BankChange bankChange(const BankDocument& document, const SpriteChanges& changes,
                      const std::optional<std::vector<Animation>>& animations,
                      const std::optional<Palette>& palette) {
    BankChange change;
    for (const SpriteChange& sprite : changes) {
        change.before.sprites.emplace_back(sprite.slot, sprite.before);
        change.after.sprites.emplace_back(sprite.slot, sprite.after);
    }
    if (animations) {
        change.before.animations = document.animations;
        change.after.animations = animations;
    }
    if (palette) {
        change.before.palette = document.palette;
        change.after.palette = palette;
    }
    return change;
}

} // namespace quill
