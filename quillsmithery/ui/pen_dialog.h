#pragma once

#include "quillsmithery/model/sprite_editor.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;

namespace quill::ui {

// Where "Remplacer un stylo…" replaces a pen.
enum class PenScope { Selection, Sprite, AnimationFrames, ChosenSprites, AllSprites };

// The scopes that hold something besides the sprite and the whole bank, which always do.
struct PenScopes {
    bool selection = false;
    bool animationFrames = false;
    bool chosenSprites = false;
};

// The two pens of a replace or a swap, each shown in its ink, and the replace's scope: the
// selection when there is one, else the sprite, to begin with.
class PenDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Replace, Swap };
    PenDialog(Purpose purpose, const Palette& palette, Pen first, Pen second,
              const PenScopes& available, QWidget* parent);

    Pen first() const;
    Pen second() const;
    PenScope scope() const;

private:
    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QButtonGroup* scopes_ = nullptr;
};

} // namespace quill::ui
