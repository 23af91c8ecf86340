#pragma once

#include "shared/disc/amsdos_disc.h"

#include <QString>
#include <optional>

class QWidget;

namespace cpc::ui {

// The CPC names last accepted in the disc names dialog for a document (a bank, a set, a picture:
// its file's path) and an export of it (told apart by its default names), so that the next such
// export offers them again instead of the defaults. Work of no file (an empty path) keeps its
// names in its window, `parent`'s, while that is open.
std::optional<disc::ExportNames> rememberedDiscNames(QWidget* parent, const QString& document,
                                                     const disc::ExportNames& defaults);
void rememberDiscNames(QWidget* parent, const QString& document, const disc::ExportNames& defaults,
                       const disc::ExportNames& names);

} // namespace cpc::ui
