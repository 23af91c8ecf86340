#include "sprite_editor.h"

#include <algorithm>
#include <cstdio>

namespace quill {

bool isUsed(const Sprite& sprite) {
    return std::any_of(sprite.begin(), sprite.end(), [](Pen pen) { return pen != Pen(0); });
}

void SpriteEditor::resetBank() {
    spriteBank_ = {};
    currentSprite_ = 1;
}

void SpriteEditor::replaceBank(const SpriteBank& bank, const Palette& palette) {
    spriteBank_ = bank;
    palette_ = palette;
    currentSprite_ = 1;
}

bool SpriteEditor::selectSprite(int sprite) {
    if (!isEditableSprite(sprite)) return false;
    currentSprite_ = sprite;
    return true;
}

void SpriteEditor::pickPen(MouseButton button, Pen pen) {
    (button == MouseButton::Left ? leftPen_ : rightPen_) = pen;
}

void SpriteEditor::paintCell(int pixel, MouseButton button) {
    current()[pixel] = penOf(button);
}

void SpriteEditor::clearSprite() {
    current() = {};
}

void SpriteEditor::cutSprite() {
    copySprite();
    clearSprite();
}

void SpriteEditor::copySprite() {
    spriteClipboard_ = current();
    pasteEnabled_ = true;
}

void SpriteEditor::pasteSprite() {
    current() = spriteClipboard_;
}

void SpriteEditor::flipRows() {
    Sprite flipBuffer;
    for (int r = 0; r < Sprite_Rows; ++r)
        for (int c = 0; c < Sprite_Columns; ++c)
            flipBuffer[8 * (15 - r) + c] = current()[8 * r + c];
    current() = flipBuffer;
}

void SpriteEditor::flipColumns() {
    Sprite flipBuffer;
    for (int r = 0; r < Sprite_Rows; ++r)
        for (int c = 0; c < Sprite_Columns; ++c)
            flipBuffer[8 * r + (7 - c)] = current()[8 * r + c];
    current() = flipBuffer;
}

std::string editorCaption(int sprite) {
    const int first = (sprite - 1) * 64;
    char offsets[32];
    std::snprintf(offsets, sizeof offsets, " %d (%X-%X)", sprite, first, first + 63);
    return std::string("Quillsmithery v1.1 par Tolvane - Sprite N°") + offsets;
}

} // namespace quill
