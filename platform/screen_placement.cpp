#include "screen_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

const char* const Placed_Property = "platform_placedOnScreen";
const QString Placement_Name = "platform_screenPlacement";

class ScreenPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    // The show event comes before the native window exists: a move then is where it appears.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->property(Placed_Property).toBool()) return false;
        if (window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup) return false;
        // A maximised window fills its screen already; a move could take it out of that state.
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return false;
        window->setProperty(Placed_Property, true);
        const QScreen* screen = window->screen();
        if (!screen) return false;
        const QRect available = screen->availableGeometry();
        QRect frame = window->frameGeometry();
        // Qt centres a dialog on its parent; another window nobody moved is centred here, on the
        // window it belongs to (a guide on its program) or else on the screen.
        if (!window->testAttribute(Qt::WA_Moved) && !qobject_cast<QDialog*>(window)) {
            const QWidget* owner =
                window->parentWidget() ? window->parentWidget()->window() : nullptr;
            frame.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center()
                                                         : available.center());
        }
        const QPoint corner = placedInside(frame, available);
        if (corner != window->frameGeometry().topLeft()) window->move(corner);
        return false;
    }
};

} // namespace

QPoint placedInside(const QRect& frame, const QRect& available) {
    const int x =
        std::max(std::min(frame.left(), available.right() + 1 - frame.width()), available.left());
    const int y =
        std::max(std::min(frame.top(), available.bottom() + 1 - frame.height()), available.top());
    return {x, y};
}

void keepInsideScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect frame = window->frameGeometry();
    const QPoint corner = placedInside(frame, screen->availableGeometry());
    if (corner != frame.topLeft()) window->move(corner);
}

void keepWindowsOnScreen() {
    if (qApp->findChild<QObject*>(Placement_Name, Qt::FindDirectChildrenOnly)) return;
    auto* placement = new ScreenPlacement(qApp);
    placement->setObjectName(Placement_Name);
    qApp->installEventFilter(placement);
}

} // namespace platform
