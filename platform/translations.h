#pragma once

class QCoreApplication;
class QString;

namespace platform {

// Makes Qt's own dialogs and buttons speak the given language ("fr": "Oui", "Non", "Annuler").
void installQtTranslations(QCoreApplication& app, const QString& language);

} // namespace platform
