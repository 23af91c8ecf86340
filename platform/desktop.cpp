#include "desktop.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// "Images|*.bmp;*.gif" gives "bmp".
QString firstExtension(const QString& filter) {
    const QString patterns = filter.mid(filter.indexOf(u'|') + 1);
    const QString first = patterns.section(u';', 0, 0);
    return first.startsWith(QStringLiteral("*.")) ? first.mid(2) : QString();
}

} // namespace

std::optional<QString> Desktop::chooseFileToOpen(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return chooseFile(parent, request, &Desktop::askOpenFileName);
}

std::optional<QString> Desktop::chooseFileToSave(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return chooseFile(parent, request, &Desktop::askSaveFileName);
}

std::optional<QString> Desktop::chooseFile(QWidget* parent, FileDialogRequest request, Asker ask) {
    if (request.defaultSuffix.isEmpty()) request.defaultSuffix = firstExtension(request.filter);
    const QString kind = request.defaultSuffix;
    if (const QString folder = rememberedFolder(kind); !folder.isEmpty() && QDir(folder).exists())
        request.initialDirectory = folder;

    const QString name = (this->*ask)(parent, request);
    if (name.isEmpty() || name == request.presetName) return std::nullopt;
    rememberFolder(kind, QFileInfo(name).absolutePath());
    return name;
}

} // namespace platform
