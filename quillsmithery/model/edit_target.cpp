#include "edit_target.h"

#include "region.h"
#include "sprite_ranges.h"

namespace quill {

EditTarget editTarget(const SpriteEditor& editor) {
    if (const auto& selection = editor.selection()) {
        const Figure figure = editor.currentFigure();
        return {EditTarget::Kind::Selection, figure, selection, figure.heldSprites()};
    }
    return spriteTarget(editor);
}

EditTarget spriteTarget(const SpriteEditor& editor) {
    const Figure figure = editor.currentFigure();
    if (!editor.chosenSprites().empty())
        return {EditTarget::Kind::ChosenSprites, figure, std::nullopt, editor.chosenSprites()};
    const bool frame = editor.wholeFigure() &&
                       animationHolding(editor.animations(), editor.currentSprite()) != nullptr;
    return {frame ? EditTarget::Kind::Figure : EditTarget::Kind::Sprite, figure, std::nullopt,
            figure.heldSprites()};
}

SpriteChanges clearTarget(const SpriteBank& bank, const EditTarget& target) {
    if (target.selection) return clearRegion(bank, target.figure, *target.selection);
    if (target.kind == EditTarget::Kind::ChosenSprites) return clearSprites(bank, target.sprites);
    return clearFigure(bank, target.figure);
}

SpriteChanges flipTarget(const SpriteBank& bank, const EditTarget& target, Flip flip) {
    if (target.selection) return flipRegion(bank, target.figure, *target.selection, flip);
    if (target.kind == EditTarget::Kind::ChosenSprites)
        return flipSprites(bank, target.sprites, flip);
    return flipFigure(bank, target.figure, flip);
}

SpriteChanges shiftTarget(const SpriteBank& bank, const EditTarget& target, Shift direction) {
    if (target.selection) return shiftRegion(bank, target.figure, *target.selection, direction);
    if (target.kind == EditTarget::Kind::ChosenSprites)
        return shiftSprites(bank, target.sprites, direction);
    return shiftFigure(bank, target.figure, direction);
}

} // namespace quill
