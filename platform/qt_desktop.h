#pragma once

#include "desktop.h"
#include "program.h"

namespace platform {

// The real desktop: Qt's file dialogs and message boxes and the system clipboard; the folders
// last used are kept in the program's settings.
class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(const ProgramIdentity& program);

    void showMessage(QWidget* parent, const QString& title, const QString& text,
                     MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice askSaveChanges(QWidget* parent, const QString& text) override;
    std::optional<QStringList> askNames(QWidget* parent, const NamesRequest& request) override;
    std::optional<int> askChoice(QWidget* parent, const QString& title, const QString& text,
                                 const QStringList& choices) override;
    QImage clipboardImage() override;
    bool clipboardHasImage() override;
    void setClipboardImage(const QImage& image) override;
    bool hasProgramFor(const QString& path) override;
    bool openInProgram(const QString& path) override;

protected:
    DialogAnswer askOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    DialogAnswer askSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString rememberedFolder(const QString& kind) override;
    void rememberFolder(const QString& kind, const QString& folder) override;

private:
    DialogAnswer runDialog(QWidget* parent, const FileDialogRequest& request, bool save) const;
    QString titleOrProgramName(const QString& title) const;

    ProgramIdentity program_;
};

} // namespace platform
