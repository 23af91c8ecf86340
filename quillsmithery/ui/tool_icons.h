#pragma once

#include "canvas_controller.h"

#include <QColor>
#include <QIcon>

namespace quill::ui {

// "Figure entière"'s icon: four sprites as one, in the tools' manner.
QIcon figureIcon(const QColor& ink);
// The tool bar's icons, drawn in the text colour on 24 x 24 pixels.
QIcon toolIcon(Tool tool, const QColor& ink);

} // namespace quill::ui
