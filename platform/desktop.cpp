#include "desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// Filter `chosen` of "Images|*.bmp;*.gif|Discs|*.dsk" (0 gives "bmp", 1 "dsk"); empty for "*".
QString firstExtension(const QString& filter, int chosen) {
    if (chosen < 0) return {};
    const QString patterns = filter.section(u'|', 2 * chosen + 1, 2 * chosen + 1);
    const QString first = patterns.section(u';', 0, 0);
    return first.startsWith(QStringLiteral("*.")) ? first.mid(2) : QString();
}

} // namespace

QString suffixForFilter(const FileDialogRequest& request, int chosen) {
    return request.defaultSuffix.isEmpty() ? firstExtension(request.filter, chosen)
                                           : request.defaultSuffix;
}

std::optional<QString> Desktop::chooseFileToOpen(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return chooseFile(parent, request, false);
}

std::optional<QString> Desktop::chooseFileToSave(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return chooseFile(parent, request, true);
}

std::optional<QString> Desktop::chooseFile(QWidget* parent, FileDialogRequest request, bool save) {
    const QString kind = suffixForFilter(request, 0);
    const QString document =
        request.document.isEmpty() ? QString() : QFileInfo(request.document).absolutePath();
    // Never the folder the program was started in: that is its build or installation folder.
    for (const QString& folder :
         {rememberedFolder(kind), document, rememberedFolder(Any_Kind),
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
        if (!folder.isEmpty() && QDir(folder).exists()) {
            request.initialDirectory = folder;
            break;
        }

    const DialogAnswer answer =
        save ? askSaveFileName(parent, request) : askOpenFileName(parent, request);
    QString name = answer.name;
    if (name.isEmpty() || name == request.presetName) return std::nullopt;
    // As Qt's save dialog does, so that a desktop whose dialog does not still writes that name.
    const QString suffix = suffixForFilter(request, answer.filter);
    if (save && !suffix.isEmpty() && !QFileInfo(name).fileName().contains(u'.'))
        name += u'.' + suffix;
    const QString chosenFolder = QFileInfo(name).absolutePath();
    rememberFolder(kind, chosenFolder);
    rememberFolder(Any_Kind, chosenFolder);
    return name;
}

} // namespace platform

// Desktop's meta-object in this file's object, not among the windows' in the one AUTOMOC compiles
// for the library: a command line that links the desktop interface then links no Qt Widgets.
#include "moc_desktop.cpp"
