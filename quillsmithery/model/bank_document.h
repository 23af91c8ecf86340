#pragma once

#include "animation.h"
#include "shared/model/hardware_colors.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace quill {

using cpc::FirmwareColor;
using cpc::Palette;
using cpc::Pen;

inline constexpr int Sprite_Columns = 8;
inline constexpr int Sprite_Rows = 16;
inline constexpr int Sprite_Pixels = Sprite_Columns * Sprite_Rows;

// Slots 0..127: what "Nouvelle banque" empties, the bank file holds and the listing exports.
inline constexpr int Bank_Slots = 128;
// The list numbers its places 1..128, but the bank file has no record for sprite 128, so that
// place is shown unavailable and only sprites 1..127 can be edited. Slot 0 is never shown; it
// is kept so that a bank file's record 0 goes back out unchanged.
inline constexpr int Last_Listed_Sprite = 128;
inline constexpr int Last_Editable_Sprite = Bank_Slots - 1;

// Pixel p = row x 8 + column, rows from the top.
using Sprite = std::array<Pen, Sprite_Pixels>;
using SpriteBank = std::array<Sprite, Bank_Slots>;

// A sprite an edit changed, as it was and as it became: one step of the history changes every
// sprite of a figure it touched at once.
struct SpriteChange {
    int slot;
    Sprite before;
    Sprite after;

    friend bool operator==(const SpriteChange&, const SpriteChange&) = default;
};
using SpriteChanges = std::vector<SpriteChange>;
enum class ChangeSide { Before, After };

constexpr bool isEditableSprite(int sprite) {
    return sprite >= 1 && sprite <= Last_Editable_Sprite;
}

bool isUsed(const Sprite& sprite);

// Some sprites, and the animations or the inks where a step of the history changes them, as
// one side of the step has them.
struct BankPart {
    std::vector<std::pair<int, Sprite>> sprites;
    std::optional<std::vector<Animation>> animations;
    std::optional<Palette> palette;
    bool operator==(const BankPart&) const = default;
};

// One step of the history: what it changed, as it was and as it became. It keeps only that
// part of the document, never the whole bank.
struct BankChange {
    BankPart before;
    BankPart after;
};

// What the bank file and the .anim beside it keep, and what the history changes: the sprites,
// their inks and the animations over them.
struct BankDocument {
    SpriteBank sprites{};
    Palette palette = cpc::Default_Inks;
    std::vector<Animation> animations;

    // The sprites of a change as they were (undo) or as they became (redo, or the edit itself).
    void setSprites(const SpriteChanges& changes, ChangeSide side);
    void apply(const BankPart& part);
};

// The step that makes `changes` and, where they are given, gives the bank `animations` and
// `palette`.
BankChange bankChange(const BankDocument& document, const SpriteChanges& changes,
                      const std::optional<std::vector<Animation>>& animations = std::nullopt,
                      const std::optional<Palette>& palette = std::nullopt);

} // namespace quill
