#include "desktop.h"

namespace platform {

namespace {

std::optional<QString> chosen(const QString& name, const FileDialogRequest& request) {
    if (name.isEmpty() || name == request.presetName) return std::nullopt;
    return name;
}

} // namespace

std::optional<QString> Desktop::chooseFileToOpen(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return chosen(askOpenFileName(parent, request), request);
}

std::optional<QString> Desktop::chooseFileToSave(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return chosen(askSaveFileName(parent, request), request);
}

} // namespace platform
