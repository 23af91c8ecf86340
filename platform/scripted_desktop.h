#pragma once

#include "desktop.h"

#include <deque>
#include <map>
#include <vector>

namespace platform {

// A desktop for window tests: dialogs answer from queues filled by the test, and every
// dialog and message is recorded for the test to look at.
class ScriptedDesktop final : public Desktop {
public:
    struct Message {
        QString title;
        QString text;
        MessageIcon icon;
    };

    // Names the next file dialogs return, in order; an exhausted queue cancels (empty name).
    std::deque<QString> fileAnswers;
    // The places of the filters chosen in the next file dialogs; an exhausted queue keeps the
    // first.
    std::deque<int> filterAnswers;
    // Answers of the next Yes/No questions; an exhausted queue answers Yes.
    std::deque<bool> yesNoAnswers;
    // Answers of the next "save the changes?" questions; an exhausted queue answers Cancel.
    std::deque<SaveChoice> saveChoices;
    // Names typed in the next names dialogs; an exhausted queue accepts the names offered. Names
    // the request's fault refuses cancel the dialog, as OK cannot be pressed.
    std::deque<QStringList> namesAnswers;
    // Places of the buttons pressed in the next choice boxes, -1 for Cancel; an exhausted queue
    // presses the first. The boxes are recorded in `questions`.
    std::deque<int> choiceAnswers;
    // The programs the desktop has for files, by suffix ("sna"); the files opened in them.
    QStringList programSuffixes;
    QStringList openedInPrograms;
    // Set as it is, the clipboard tells no change; setClipboardImage() tells one, as the system
    // does for a picture copied here or in another program.
    QImage clipboard;

    std::vector<FileDialogRequest> openDialogs;
    std::vector<FileDialogRequest> saveDialogs;
    std::vector<Message> messages;
    std::vector<Message> questions;
    std::vector<NamesRequest> namesDialogs;
    // What the names dialogs said of names they refused.
    std::vector<QString> namesFaults;
    // The folders remembered for each kind of file, as the real desktop keeps them in settings.
    std::map<QString, QString> folders;

    void showMessage(QWidget* parent, const QString& title, const QString& text,
                     MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice askSaveChanges(QWidget* parent, const QString& text) override;
    std::optional<QStringList> askNames(QWidget* parent, const NamesRequest& request) override;
    std::optional<int> askChoice(QWidget* parent, const QString& title, const QString& text,
                                 const QStringList& choices) override;
    QImage clipboardImage() override { return clipboard; }
    bool clipboardHasImage() override { return !clipboard.isNull(); }
    void setClipboardImage(const QImage& image) override;
    bool hasProgramFor(const QString& path) override;
    bool openInProgram(const QString& path) override;

protected:
    DialogAnswer askOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    DialogAnswer askSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString rememberedFolder(const QString& kind) override;
    void rememberFolder(const QString& kind, const QString& folder) override;

private:
    DialogAnswer nextFileAnswer();
};

} // namespace platform
