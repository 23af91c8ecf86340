#include "document_history.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace platform {

DocumentHistory::DocumentHistory(Language language, QObject* parent) : QUndoStack(parent) {
    setUndoLimit(Steps_Kept);
    const bool french = language == Language::French;
    undo_ = createUndoAction(this, french ? "Annuler" : "Undo");
    undo_->setObjectName("undo");
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = createRedoAction(this, french ? "Rétablir" : "Redo");
    redo_->setObjectName("redo");
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

void DocumentHistory::addItemsTo(QMenu* menu) {
    menu->addAction(undo_);
    menu->addAction(redo_);
}

void DocumentHistory::addItemsTo(QWidget* window) {
    window->addAction(undo_);
    window->addAction(redo_);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool DocumentHistory::maySetAside(QWidget* parent, Desktop& desktop, const QString& question,
                                  const std::function<bool()>& save) {
    if (isClean()) return true;
    switch (desktop.askSaveChanges(parent, question)) {
    case SaveChoice::Save:
        return save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

} // namespace platform
