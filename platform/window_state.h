#pragma once

#include <QList>
#include <QRect>
#include <optional>

class QWidget;

namespace platform {

// Each program keeps settings of its own: its main window's state goes under this key.
inline constexpr char Main_Window_Key[] = "mainWindow";

// A window comes back as it was left: its place and size when not maximised, and whether it was
// maximised, kept in the program's settings under Main_Window_Key. Restore once the window is
// built, before it is shown; save when it closes. A place no screen can show any more (a screen
// gone, a smaller resolution) leaves the window at its default place and size, so it never opens
// off-screen.
void restoreWindowState(QWidget* window);
void saveWindowState(const QWidget* window);

// Where a window left at `saved` (its client area on the desktop, at least the window's `minimum`
// size) opens, given each screen's available area: on the screen it covers most, moved inside it
// when it strayed past an edge; nothing (the default place) when it covers no screen, or is larger
// than that screen's area where it could be smaller.
std::optional<QRect> restoredGeometry(const QRect& saved, QSize minimum,
                                      const QList<QRect>& screens);

} // namespace platform
