#include "sprite_editor.h"

#include "drawing_tools.h"
#include "figure.h"

#include <algorithm>
#include <cstdio>

namespace quill {

bool isUsed(const Sprite& sprite) {
    return std::any_of(sprite.begin(), sprite.end(), [](Pen pen) { return pen != Pen(0); });
}

void SpriteEditor::resetBank() {
    replaceBank({}, palette_);
}

void SpriteEditor::replaceBank(const SpriteBank& bank, const Palette& palette) {
    spriteBank_ = bank;
    palette_ = palette;
    animations_.clear();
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
    if (const auto pen = penAt(spriteBank_, currentFigure(), cell)) pickPen(button, *pen);
}

void SpriteEditor::paintCells(const std::vector<int>& cells, MouseButton button) {
    setSprites(
        quill::paintCells(spriteBank_, currentFigure(), cells, penOf(button), mirrorDrawing_),
        ChangeSide::After);
}

void SpriteEditor::fill(int cell, MouseButton button) {
    setSprites(fillFigure(spriteBank_, currentFigure(), cell, penOf(button)), ChangeSide::After);
}

void SpriteEditor::setSprites(const SpriteChanges& changes, ChangeSide side) {
    for (const SpriteChange& change : changes)
        spriteBank_[change.slot] = side == ChangeSide::Before ? change.before : change.after;
}

void SpriteEditor::clearSprite() {
    setSprites(clearFigure(spriteBank_, currentFigure()), ChangeSide::After);
}

void SpriteEditor::cutSprite() {
    copySprite();
    clearSprite();
}

void SpriteEditor::copySprite() {
    copyFigure(currentFigure());
}

void SpriteEditor::copyFigure(const Figure& figure) {
    clipboard_ = figurePicture(spriteBank_, figure);
    pasteEnabled_ = true;
}

void SpriteEditor::pasteSprite() {
    setSprites(pasteFigure(spriteBank_, currentFigure(), clipboard_), ChangeSide::After);
}

void SpriteEditor::flipRows() {
    setSprites(flipFigure(spriteBank_, currentFigure(), Flip::Rows), ChangeSide::After);
}

void SpriteEditor::flipColumns() {
    setSprites(flipFigure(spriteBank_, currentFigure(), Flip::Columns), ChangeSide::After);
}

void SpriteEditor::shiftSprite(Shift direction) {
    setSprites(shiftFigure(spriteBank_, currentFigure(), direction), ChangeSide::After);
}

Figure SpriteEditor::currentFigure() const {
    if (!wholeFigure_) return Figure(currentSprite_);
    return figureHolding(animationHolding(animations_, currentSprite_), currentSprite_);
}

std::string editorCaption(int sprite) {
    const int first = (sprite - 1) * 64;
    char offsets[32];
    std::snprintf(offsets, sizeof offsets, " %d (%X-%X)", sprite, first, first + 63);
    return std::string("Quillsmithery v1.1 par Tolvane - Sprite N°") + offsets;
}

} // namespace quill
