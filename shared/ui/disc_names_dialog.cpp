#include "platform/desktop.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/remembered_disc_names.h"

#include <QStringList>

// The windows' disc exports, apart from disc_files.cpp, which the command lines link: the names
// dialog remembers its names in the window, through Qt Widgets.

namespace cpc::ui {

using namespace cpc::disc;

bool exportToDisc(QWidget* parent, platform::Desktop& desktop, const QString& document,
                  const ExportNames& defaults, const DiscFilesMaker& make, const DiscVoice& voice,
                  const DiscUseTextMaker& useText, const QString& chooserTitle) {
    const bool french = voice.language == platform::Language::French;
    const QString title = !chooserTitle.isEmpty() ? chooserTitle
                          : french                ? "Exporter vers une disquette"
                                                  : "Export to Disc";
    const auto path = desktop.chooseFileToSave(
        parent, {title, french ? "Image de disquette|*.dsk" : "Disc Images|*.dsk", "*.dsk",
                 document, "dsk", false});
    if (!path) return false;
    const auto names = askDiscNames(parent, desktop, document, defaults, voice.language);
    return names && writeToDisc(parent, desktop, *path, make(*names), voice,
                                useText ? useText(*path, *names) : QString());
}

std::optional<ExportNames> askDiscNames(QWidget* parent, platform::Desktop& desktop,
                                        const QString& document, const ExportNames& defaults,
                                        platform::Language language) {
    const bool french = language == platform::Language::French;
    const auto shown = namesWritten(defaults);
    const auto kept = rememberedDiscNames(parent, document, defaults);
    QStringList names;
    for (auto field : shown)
        names << QString::fromStdString(kept && !((*kept).*field).empty() ? (*kept).*field
                                                                          : defaults.*field);
    const auto fault = [language, french](const QStringList& typed) {
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const NameFault why = amsdosNameFault(typed[i].toStdString());
            if (why != NameFault::None)
                return QString(french ? "%1 : %2." : "%1: %2.")
                    .arg(typed[i], nameFaultText(why, language));
            if (repeatsEarlier(typed, i))
                return QString(french ? "%1 : deux fichiers de ce nom."
                                      : "%1: two files of that name.")
                    .arg(typed[i]);
        }
        return QString();
    };
    const auto edited = desktop.askNames(
        parent, {french ? "Noms sur la disquette" : "Names on the Disc",
                 french ? "Les fichiers écrits sur la disquette, sous leur nom du CPC :"
                        : "The files written on the disc, under their CPC names:",
                 names, fault});
    if (!edited) return std::nullopt;
    ExportNames chosen = defaults;
    for (std::size_t i = 0; i < shown.size(); ++i)
        chosen.*shown[i] = (*edited)[qsizetype(i)].toUpper().toStdString();
    rememberDiscNames(parent, document, defaults, chosen);
    return chosen;
}

} // namespace cpc::ui
