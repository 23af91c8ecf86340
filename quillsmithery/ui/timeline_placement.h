#pragma once

#include <QRect>
#include <QSize>
#include <Qt>
#include <optional>

namespace quill::ui {

// The floating timeline's frame beside the editor's frame: right of it, else left of it, else
// under or over it, wherever it fits the screen's available area whole, level with the editor as
// far as the area allows; else at the area's right edge, over the editor (a floating dock stays
// above its window). Never past an edge: a timeline larger than the area is cut down to it.
QRect floatingTimelinePlace(const QRect& editor, QSize timeline, const QRect& available);

// Where the editor's frame goes so that the timeline floats beside it when neither side has room
// but the two fit the area's width side by side: the pair centred across, at the editor's height.
// Nothing when the editor may stay where it is, or when the pair cannot fit.
std::optional<QPoint> editorPlaceBesideTimeline(const QRect& editor, QSize timeline,
                                                const QRect& available);

// Where the timeline docks in an editor whose client area is `client` and would be
// `defaultClient` alone: beside the grid (right) when the width left keeps the default client's
// width, under it when the height left keeps its height; nothing (it floats) when neither does,
// unless the window is maximised, which docks it under the grid anyway.
std::optional<Qt::DockWidgetArea> timelineDockArea(QSize client, QSize defaultClient,
                                                   QSize timeline, bool maximised);

} // namespace quill::ui
