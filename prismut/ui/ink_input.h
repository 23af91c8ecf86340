#pragma once

#include "shared/model/hardware_colors.h"

#include <QString>
#include <optional>

namespace prism::ui {

// The inks of a palette file (.col) or a sprite bank (.sbk), or why there are none: the
// system's reason when the file cannot be read, else that it is neither.
struct InkFile {
    std::optional<cpc::Palette> inks;
    QString fault;
};
InkFile readInkFile(const QString& path);

} // namespace prism::ui
