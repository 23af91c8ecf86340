#pragma once

#include "shared/model/hardware_colors.h"

#include <QColor>

namespace cpc::ui {

inline QColor toQColor(DisplayColor color) {
    return {color.red, color.green, color.blue};
}

inline QColor toQColor(FirmwareColor color) {
    return toQColor(displayColorOf(color));
}

} // namespace cpc::ui
