#include "sprite_editor.h"

#include "drawing_tools.h"
#include "figure.h"

#include <cstdio>

namespace quill {

void SpriteEditor::resetBank() {
    replaceBank({}, document_.palette);
}

void SpriteEditor::replaceBank(const SpriteBank& bank, const Palette& palette) {
    document_ = {bank, palette, {}};
    selection_.reset();
    chosenSprites_.clear();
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

void SpriteEditor::pickPenAt(int cell, MouseButton button) {
    if (const auto pen = penAt(document_.sprites, currentFigure(), cell)) pickPen(button, *pen);
}

void SpriteEditor::paintCells(const std::vector<int>& cells, MouseButton button) {
    setSprites(
        quill::paintCells(document_.sprites, currentFigure(), cells, penOf(button), mirrorDrawing_),
        ChangeSide::After);
}

void SpriteEditor::fill(int cell, MouseButton button) {
    setSprites(fillFigure(document_.sprites, currentFigure(), cell, penOf(button)),
               ChangeSide::After);
}

void SpriteEditor::copyFigure(const Figure& figure) {
    clipboard_ = figurePicture(document_.sprites, figure);
    pasteEnabled_ = true;
}

Figure SpriteEditor::currentFigure() const {
    if (!wholeFigure_) return Figure(currentSprite_);
    return figureHolding(animationHolding(document_.animations, currentSprite_), currentSprite_);
}

std::string editorCaption(int sprite) {
    const int first = (sprite - 1) * 64;
    char offsets[32];
    std::snprintf(offsets, sizeof offsets, " %d (%X-%X)", sprite, first, first + 63);
    return std::string("Quillsmithery v1.1 par Tolvane - Sprite N°") + offsets;
}

} // namespace quill
