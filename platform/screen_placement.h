#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace platform {

// From now on, every window and dialog of the application opens wholly on its screen: when it is
// first shown, a window nobody placed is centred on the window it belongs to, or else in the
// screen's available area (a window manager may otherwise put it half below the screen), and any
// window is then moved inside that area, in the logical pixels of whatever scale the screen has.
void keepWindowsOnScreen();

// Moves a shown window back inside its screen's available area, for one that grew past an edge.
void keepInsideScreen(QWidget* window);

// The top-left corner that puts a window of `frame` inside `available`; one larger than the area
// keeps its top-left corner in it, so that its title bar stays reachable.
QPoint placedInside(const QRect& frame, const QRect& available);

} // namespace platform
