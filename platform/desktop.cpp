#include "desktop.h"

namespace platform {

namespace {

std::optional<QString> chosen(const QString& name, const FileDialogSpec& spec) {
    if (name.isEmpty() || name == spec.presetName) return std::nullopt;
    return name;
}

} // namespace

std::optional<QString> Desktop::chooseFileToOpen(QWidget* parent, const FileDialogSpec& spec) {
    return chosen(askOpenFileName(parent, spec), spec);
}

std::optional<QString> Desktop::chooseFileToSave(QWidget* parent, const FileDialogSpec& spec) {
    return chosen(askSaveFileName(parent, spec), spec);
}

} // namespace platform
