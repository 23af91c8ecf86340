#pragma once

#include "quillsmithery/model/animation.h"
#include "quillsmithery/model/sprite_editor.h"

#include <QObject>
#include <QString>
#include <vector>

class QWidget;

namespace platform {
class Desktop;
}

namespace quill::ui {

// The sprites chosen in the list and what is theirs alone: their copy and its paste, and the
// moves that reorder the bank (insert, delete, drag and drop); the window's clear, flips and
// shifts act on them through the edit target. Each edit is handed to the window's history as
// one step; it asks through the desktop first where sprites would be lost.
class SpriteRangeCommands : public QObject {
    Q_OBJECT
public:
    SpriteRangeCommands(QWidget& window, platform::Desktop& desktop, SpriteEditor& editor);

    // Shift: the range from the current sprite to `sprite`; Ctrl: `sprite` added or taken out
    // (the current sprite stays among them).
    void choose(int sprite, Qt::KeyboardModifiers modifiers);
    // Only the current sprite chosen again.
    void forgetChosen();
    // The same when another sprite became current (the history going back to its step's).
    void followCurrent();

    // The sprites chosen kept to paste; the window's edits act on them otherwise.
    void copy(const std::vector<int>& sprites);
    // The sprites copied last, from the current sprite on; false when a sprite alone was.
    bool paste();
    // A sprite copied alone replaces the sprites copied.
    void forgetCopy() { copied_.clear(); }

public slots:
    void insertSprite();  // an empty sprite at the current one, the others one place further
    void deleteSprites(); // the chosen sprites (or the current one) gone, the others closing up
    // The sprite dragged (or the chosen ones, when dragged from one of them) from `to` on.
    void moveSprites(int dragged, int to);

signals:
    void bankEdited(const QString& step, const quill::SpriteChanges& changes,
                    const std::vector<quill::Animation>& animations);
    void chosenChanged();

private:
    // The sprites chosen, or the current one alone.
    std::vector<int> chosenOrCurrent() const;

    QWidget& window_;
    platform::Desktop& desktop_;
    SpriteEditor& editor_;
    std::vector<Sprite> copied_;
};

} // namespace quill::ui
