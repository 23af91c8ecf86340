#pragma once

#include "desktop.h"

namespace platform {

// The real desktop: Qt's file dialogs and message boxes, the system clipboard and
// QDesktopServices for documents.
class QtDesktop final : public Desktop {
public:
    void showMessage(QWidget* parent, const QString& title, const QString& text,
                     MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    QImage clipboardImage() override;
    void openDocument(const QString& path) override;

protected:
    QString askOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString askSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
};

} // namespace platform
