#pragma once

#include "shared/model/hardware_colors.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace cpc::ui {

// The text of the palette listing beside a loose file: NAME.bas for NAME.xxx first, then the
// `others` in order, each whatever the case of its name; a listing that sets no ink is passed
// over. Nothing when no such listing is there.
std::optional<std::string> paletteListingBeside(const QString& path, const QStringList& others);

// The inks of that listing: pens no INK sets keep their ink of `start`.
std::optional<Palette> inksOfListingBeside(const QString& path, const QStringList& others,
                                           const Palette& start);

} // namespace cpc::ui
