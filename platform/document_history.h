#pragma once

#include "desktop.h"
#include "program.h"

#include <QUndoStack>
#include <functional>

class QMenu;

namespace platform {

// The undo history of a window's document, with what the window needs around it: Undo and
// Redo items (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z) named for the step they take back, the clean
// state a save or an open sets, and the question before unsaved changes are dropped.
class DocumentHistory : public QUndoStack {
    Q_OBJECT
public:
    // At least this many steps are kept; each keeps only what it changed.
    static constexpr int Steps_Kept = 1000;

    DocumentHistory(Language language, QObject* parent);
    // Emptied as it goes, the stack tells of a clean state; by then its window is half gone.
    ~DocumentHistory() override { blockSignals(true); }

    // Adds the Undo and Redo items to a menu (or to a window, as keyboard shortcuts and a
    // context menu where it has no menu).
    void addItemsTo(QMenu* menu);
    void addItemsTo(QWidget* window);

    // True when the document may be set aside: no unsaved changes, or the user chose not to
    // keep them, or chose to save and `save` did. False when the user cancelled or the save
    // failed: the document must then stay.
    bool maySetAside(QWidget* parent, Desktop& desktop, const QString& question,
                     const std::function<bool()>& save);

private:
    QAction* undo_;
    QAction* redo_;
};

} // namespace platform
