#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace platform {

// A menu item named as the window's code knows it, running one handler of the window.
template <typename Window>
QAction* addMenuItem(QMenu* menu, const char* name, const QString& text, Window* window,
                     void (Window::*handler)(), const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(text, window, handler);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

} // namespace platform
