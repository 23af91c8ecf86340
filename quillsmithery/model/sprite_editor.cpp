#include "sprite_editor.h"

#include "drawing_tools.h"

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

void SpriteEditor::pickPenAt(int pixel, MouseButton button) {
    pickPen(button, current()[pixel]);
}

void SpriteEditor::paintCells(const std::vector<int>& pixels, MouseButton button) {
    const Pen pen = penOf(button);
    for (int pixel : pixels) {
        current()[pixel] = pen;
        if (mirrorDrawing_) current()[mirrorCell(pixel)] = pen;
    }
}

void SpriteEditor::fill(int pixel, MouseButton button) {
    const Pen pen = penOf(button);
    for (int cell : floodFillCells(current(), pixel))
        current()[cell] = pen;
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

void SpriteEditor::shiftSprite(Shift direction) {
    current() = shifted(current(), direction);
}

std::string editorCaption(int sprite) {
    const int first = (sprite - 1) * 64;
    char offsets[32];
    std::snprintf(offsets, sizeof offsets, " %d (%X-%X)", sprite, first, first + 63);
    return std::string("Quillsmithery v1.1 par Tolvane - Sprite N°") + offsets;
}

} // namespace quill
