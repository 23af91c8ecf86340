#pragma once

#include "cell_rect.h"
#include "drawing_tools.h"
#include "figure.h"
#include "sprite_editor.h"

#include <optional>
#include <vector>

namespace quill {

// What an edit of the Edition and Effets menus acts on: the cells selected, else the sprites
// chosen in the list, else the frame shown with "Figure entière", else the current sprite.
struct EditTarget {
    enum class Kind { Selection, ChosenSprites, Figure, Sprite };

    Kind kind;
    Figure figure; // the figure shown, which a selection lies in
    std::optional<CellRect> selection;
    std::vector<int> sprites; // the sprites chosen, or the figure's

    friend bool operator==(const EditTarget&, const EditTarget&) = default;
};

EditTarget editTarget(const SpriteEditor& editor);
// The same, the selection aside: Effacer clears the sprites shown, whatever cells are selected.
EditTarget spriteTarget(const SpriteEditor& editor);

// What an edit of the target changes: the selection's cells, each sprite chosen on its own, or
// the figure as one picture.
SpriteChanges clearTarget(const SpriteBank& bank, const EditTarget& target);
SpriteChanges flipTarget(const SpriteBank& bank, const EditTarget& target, Flip flip);
SpriteChanges shiftTarget(const SpriteBank& bank, const EditTarget& target, Shift direction);

} // namespace quill
