#pragma once

#include "bank_document.h"
#include "cell_rect.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quill {

enum class MouseButton { Left, Right };
class Figure;

// The pens of a block as one picture of (8 x across) x (16 x down) pixels, rows from the top.
// A place past the last editable sprite holds no pen: there is no sprite to show there.
struct BlockPicture {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Pen>> pens;

    std::optional<Pen> at(int x, int y) const { return pens[y * width + x]; }
};

// An editing session of a bank document: the current sprite, the two drawing pens, the cells
// selected and the sprites chosen, the private clipboard of a sprite or a whole frame, and the
// switches the tools follow.
class SpriteEditor {
public:
    const BankDocument& document() const { return document_; }
    const SpriteBank& spriteBank() const { return document_.sprites; }
    const Palette& palette() const { return document_.palette; }
    int currentSprite() const { return currentSprite_; }
    const Sprite& sprite(int slot) const { return document_.sprites[slot]; }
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
    const std::vector<Animation>& animations() const { return document_.animations; }
    void setAnimations(std::vector<Animation> animations) {
        document_.animations = std::move(animations);
    }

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

    // A sprite as the history takes it back or forth.
    void setSprite(int slot, const Sprite& sprite) { document_.sprites[slot] = sprite; }
    void setSprites(const SpriteChanges& changes, ChangeSide side) {
        document_.setSprites(changes, side);
    }
    // A step of the history taken back or forth.
    void apply(const BankPart& part) { document_.apply(part); }

    // The figure's pens become the clipboard, which pastes from the figure's top-left cell: a
    // whole frame into a frame, a sprite into a sprite.
    void copyFigure(const Figure& figure);
    const BlockPicture& clipboard() const { return clipboard_; }

private:
    BankDocument document_;
    std::optional<CellRect> selection_;
    std::vector<int> chosenSprites_;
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
