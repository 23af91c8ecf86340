#include "export_target.h"

#include "desktop.h"
#include "file_io.h"

#include <QDir>

namespace platform {

bool mayExportTo(QWidget* parent, Desktop& desktop, const QString& chosen, const QString& opened,
                 const QString& title, Language language) {
    if (!sameFile(chosen, opened)) return true;
    const QString text = language == Language::French
                             ? "Ce fichier est le document ouvert : l'export le remplacerait. "
                               "Rien n'a été écrit ; choisissez un autre fichier."
                             : "This file is the open document: the export would replace it. "
                               "Nothing was written; choose another file.";
    desktop.showMessage(parent, title,
                        QStringLiteral("%1\n\n%2").arg(text, QDir::toNativeSeparators(chosen)),
                        MessageIcon::Critical);
    return false;
}

} // namespace platform
