#pragma once

#include "animation.h"
#include "cell_rect.h"
#include "shared/model/hardware_colors.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quill {

using cpc::HardwareColor;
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

enum class MouseButton { Left, Right };
enum class Shift;
class Figure;

// The pens of a block as one picture of (8 x across) x (16 x down) pixels, rows from the top.
// A place past the last editable sprite holds no pen: there is no sprite to show there.
struct BlockPicture {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Pen>> pens;

    std::optional<Pen> at(int x, int y) const { return pens[y * width + x]; }
};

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

// The editor's whole state: bank, palette, current sprite, the two drawing pens and the
// private clipboard of a sprite or a whole frame.
class SpriteEditor {
public:
    const SpriteBank& spriteBank() const { return spriteBank_; }
    const Palette& palette() const { return palette_; }
    int currentSprite() const { return currentSprite_; }
    const Sprite& sprite(int slot) const { return spriteBank_[slot]; }
    Pen penOf(MouseButton button) const {
        return button == MouseButton::Left ? leftPen_ : rightPen_;
    }
    bool pasteEnabled() const { return pasteEnabled_; }
    bool mirrorDrawing() const { return mirrorDrawing_; }
    // "Figure entière": whether the tools draw the whole frame holding the current sprite.
    bool wholeFigure() const { return wholeFigure_; }
    // The cells selected in the figure shown, to copy, move or transform; none by default.
    const std::optional<CellRect>& selection() const { return selection_; }
    void setSelection(std::optional<CellRect> selection) { selection_ = selection; }
    // The sprites chosen in the list as a range or one by one (the current one among them), in
    // order; empty when only the current sprite is.
    const std::vector<int>& chosenSprites() const { return chosenSprites_; }
    void setChosenSprites(std::vector<int> sprites) { chosenSprites_ = std::move(sprites); }
    // The bank's animations, as its .anim file keeps them.
    const std::vector<Animation>& animations() const { return animations_; }
    void setAnimations(std::vector<Animation> animations) { animations_ = std::move(animations); }

    // Empties slots 0..127, drops the animations, the selection and the sprites chosen, and makes
    // sprite 1 current.
    void resetBank();
    // Replaces bank and palette, as opening a bank file does, drops the animations (the new
    // bank's are set after) and makes sprite 1 current.
    void replaceBank(const SpriteBank& bank, const Palette& palette);
    // False, changing nothing, for a sprite that cannot be edited.
    bool selectSprite(int sprite);

    void pickPen(MouseButton button, Pen pen);
    // The button's pen takes the pen of a cell of the current figure.
    void pickPenAt(int cell, MouseButton button);
    // Cells of the current figure take the button's pen, and their mirrors too (across the
    // figure's middle) when mirror drawing is on.
    void paintCells(const std::vector<int>& cells, MouseButton button);
    // The region of one pen around a cell takes the button's pen (never mirrored).
    void fill(int cell, MouseButton button);
    void setMirrorDrawing(bool on) { mirrorDrawing_ = on; }
    void setWholeFigure(bool on) { wholeFigure_ = on; }
    // What the grid shows and every tool and edit acts on: the current sprite, or with
    // "Figure entière" the frame of the first animation holding it (the sprite alone in none).
    Figure currentFigure() const;

    void setPalette(const Palette& palette) { palette_ = palette; }
    // A sprite as the history takes it back or forth.
    void setSprite(int slot, const Sprite& sprite) { spriteBank_[slot] = sprite; }
    // The sprites of a change as they were (undo) or as they became (redo, or the edit itself).
    void setSprites(const SpriteChanges& changes, ChangeSide side);

    void clearSprite();
    void cutSprite();
    void copySprite();
    void pasteSprite();
    // The figure's pens become the clipboard, which pastes from the figure's top-left cell: a
    // whole frame into a frame, a sprite into a sprite.
    void copyFigure(const Figure& figure);
    const BlockPicture& clipboard() const { return clipboard_; }
    void flipRows();    // top and bottom change places
    void flipColumns(); // left and right change places
    void shiftSprite(Shift direction);

private:
    SpriteBank spriteBank_{};
    std::vector<Animation> animations_;
    std::optional<CellRect> selection_;
    std::vector<int> chosenSprites_;
    Palette palette_ = cpc::Default_Inks;
    int currentSprite_ = 1;
    Pen leftPen_{1};
    Pen rightPen_{0};
    BlockPicture clipboard_{Sprite_Columns, Sprite_Rows,
                            std::vector<std::optional<Pen>>(Sprite_Pixels, Pen(0))};
    bool pasteEnabled_ = false;
    bool mirrorDrawing_ = false;
    bool wholeFigure_ = false;
};

// "Quillsmithery v1.1 par Tolvane - Sprite N° 2 (40-7F)": the sprite's bytes in SPRITE.BIN
// when every sprite before it is used.
std::string editorCaption(int sprite);

} // namespace quill
