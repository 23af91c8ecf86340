#include "timeline_placement.h"

#include <algorithm>

namespace quill::ui {

namespace {

// Between the editor's frame and the timeline's.
constexpr int Gap = 8;

} // namespace

QRect floatingTimelinePlace(const QRect& editor, QSize timeline, const QRect& available) {
    const QSize size = timeline.boundedTo(available.size());
    const int levelY =
        std::clamp(editor.top(), available.top(), available.bottom() - size.height() + 1);
    const int levelX =
        std::clamp(editor.left(), available.left(), available.right() - size.width() + 1);
    const QRect beside[] = {
        {QPoint(editor.right() + 1 + Gap, levelY), size},
        {QPoint(editor.left() - Gap - size.width(), levelY), size},
        {QPoint(levelX, editor.bottom() + 1 + Gap), size},
        {QPoint(levelX, editor.top() - Gap - size.height()), size},
    };
    for (const QRect& place : beside)
        if (available.contains(place)) return place;
    return {QPoint(available.right() + 1 - size.width(), levelY), size};
}

std::optional<QPoint> editorPlaceBesideTimeline(const QRect& editor, QSize timeline,
                                                const QRect& available) {
    const int pair = editor.width() + Gap + timeline.width();
    const bool roomRight = editor.right() + Gap + timeline.width() <= available.right();
    const bool roomLeft = editor.left() - Gap - timeline.width() >= available.left();
    if (roomRight || roomLeft || pair > available.width()) return std::nullopt;
    return QPoint(available.left() + (available.width() - pair) / 2, editor.top());
}

std::optional<Qt::DockWidgetArea> timelineDockArea(QSize client, QSize defaultClient,
                                                   QSize timeline, bool maximised) {
    if (client.width() - timeline.width() >= defaultClient.width()) return Qt::RightDockWidgetArea;
    if (client.height() - timeline.height() >= defaultClient.height())
        return Qt::BottomDockWidgetArea;
    if (maximised) return Qt::BottomDockWidgetArea;
    return std::nullopt;
}

} // namespace quill::ui
