#include "window_state.h"

#include "screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace platform {

namespace {

QString geometryKey() {
    return QString(Main_Window_Key) + "/geometry";
}

QString maximizedKey() {
    return QString(Main_Window_Key) + "/maximized";
}

// The settings file is the user's to edit: a rectangle is taken only with corners and a size a
// desktop could have, read without the arithmetic that a wrapped-round one would overflow.
std::optional<QRect> savedRect(const QVariant& value) {
    if (value.typeId() != QMetaType::QRect) return std::nullopt;
    const QRect rect = value.toRect();
    constexpr qint64 Farthest = 1 << 20;
    const qint64 width = qint64(rect.right()) - rect.left() + 1;
    const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
    if (rect.left() < -Farthest || rect.left() > Farthest || rect.top() < -Farthest ||
        rect.top() > Farthest || width < 1 || width > Farthest || height < 1 || height > Farthest)
        return std::nullopt;
    return rect;
}

qint64 overlap(const QRect& one, const QRect& other) {
    const QRect common = one & other;
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Where a first run shows the window, centred on its screen, for a window that is to open
// maximised: restored down, it goes back there.
void placeAtDefault(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    QRect place = window->geometry();
    place.moveCenter(screen->availableGeometry().center());
    window->move(placedInside(place, screen->availableGeometry()));
}

} // namespace

std::optional<QRect> restoredGeometry(const QRect& saved, QSize minimum,
                                      const QList<QRect>& screens) {
    const QRect* best = nullptr;
    for (const QRect& screen : screens)
        if (overlap(saved, screen) > (best ? overlap(saved, *best) : 0)) best = &screen;
    if (!best) return std::nullopt;
    // A window whose smallest size is larger than the screen opens so at any place.
    const QSize room = best->size().expandedTo(minimum);
    if (saved.width() > room.width() || saved.height() > room.height()) return std::nullopt;
    return QRect(placedInside(saved, *best), saved.size());
}

void restoreWindowState(QWidget* window) {
    const QSettings settings;
    const bool maximized = settings.value(maximizedKey()).toBool();
    bool placed = false;
    if (std::optional<QRect> saved = savedRect(settings.value(geometryKey()))) {
        // Judged at the size the window can take, which a fixed window decides alone; before it
        // is shown, a window's layout has not yet set its minimum, but tells it.
        const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
        saved->setSize(saved->size().expandedTo(minimum).boundedTo(window->maximumSize()));
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        if (const auto place = restoredGeometry(*saved, minimum, screens)) {
            window->setGeometry(*place);
            placed = true;
        }
    }
    if (!maximized) return;
    if (!placed) placeAtDefault(window);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void saveWindowState(const QWidget* window) {
    QSettings settings;
    // A maximised window's normal geometry is the one it goes back to.
    settings.setValue(geometryKey(), window->normalGeometry());
    settings.setValue(maximizedKey(), window->isMaximized());
}

} // namespace platform
