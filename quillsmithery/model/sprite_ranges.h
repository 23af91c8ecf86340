#pragma once

#include "animation.h"
#include "drawing_tools.h"
#include "sprite_editor.h"

#include <array>
#include <vector>

// Edits over several sprites of the list at once, and the moves that reorder the bank. The
// sprites are given as editable slots in increasing order (a range, or sprites chosen one by one).
namespace quill {

// The sprites' pens, in order, as a copy keeps them.
std::vector<Sprite> copySprites(const SpriteBank& bank, const std::vector<int>& sprites);

// Copied sprites put back from `first` on, one a slot; those that would land past the last
// editable sprite are left out.
struct SpritesPaste {
    SpriteChanges changes;
    // The targets that are not empty, which the paste overwrites: ask first.
    std::vector<int> overwritten;
};
SpritesPaste pasteSprites(const SpriteBank& bank, int first, const std::vector<Sprite>& copied);

SpriteChanges clearSprites(const SpriteBank& bank, const std::vector<int>& sprites);
SpriteChanges flipSprites(const SpriteBank& bank, const std::vector<int>& sprites, Flip flip);
SpriteChanges shiftSprites(const SpriteBank& bank, const std::vector<int>& sprites,
                           Shift direction);

// A new order of the bank: the sprites that changed, the animations after it and where each
// sprite went. An animation follows its first sprite (or, when that one is gone, the first of its
// sprites that stays) and keeps its shape and the rest of its frames, so when a move splits its
// sprites its frames are what now lies from there. Frames whose sprites are all gone go with
// them, as do frames that would reach past the last editable sprite; an animation left without
// frames goes too.
struct BankReorder {
    static constexpr int Gone = -1;
    using Places = std::array<int, Bank_Slots>;

    SpriteChanges changes;
    std::vector<Animation> animations;
    // The slot each slot's sprite went to, or Gone.
    Places places{};
    // An insertion pushed a sprite that was not empty past the last editable one: ask first.
    bool losesSprite = false;
};
// An empty sprite at `at`, the sprites from there on one place further.
BankReorder insertSprite(const SpriteBank& bank, const std::vector<Animation>& animations, int at);
// The sprites gone, those after them closing up and empty sprites coming in at the end.
BankReorder deleteSprites(const SpriteBank& bank, const std::vector<Animation>& animations,
                          const std::vector<int>& sprites);
// The sprites, in their order, from `to` on (no further than their count allows), the others
// keeping their order around them.
BankReorder moveSprites(const SpriteBank& bank, const std::vector<Animation>& animations,
                        const std::vector<int>& sprites, int to);

} // namespace quill
