#include "scripted_desktop.h"

namespace platform {

void ScriptedDesktop::showMessage(QWidget*, const QString& title, const QString& text,
                                  MessageIcon icon) {
    messages.push_back({title, text, icon});
}

bool ScriptedDesktop::askYesNo(QWidget*, const QString& title, const QString& text) {
    questions.push_back({title, text, MessageIcon::None});
    if (yesNoAnswers.empty()) return true;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

SaveChoice ScriptedDesktop::askSaveChanges(QWidget*, const QString& text) {
    questions.push_back({{}, text, MessageIcon::None});
    if (saveChoices.empty()) return SaveChoice::Cancel;
    const SaveChoice choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}

Desktop::DialogAnswer ScriptedDesktop::askOpenFileName(QWidget*, const FileDialogRequest& request) {
    openDialogs.push_back(request);
    return nextFileAnswer();
}

Desktop::DialogAnswer ScriptedDesktop::askSaveFileName(QWidget*, const FileDialogRequest& request) {
    saveDialogs.push_back(request);
    return nextFileAnswer();
}

QString ScriptedDesktop::rememberedFolder(const QString& kind) {
    const auto found = folders.find(kind);
    return found == folders.end() ? QString() : found->second;
}

void ScriptedDesktop::rememberFolder(const QString& kind, const QString& folder) {
    folders[kind] = folder;
}

Desktop::DialogAnswer ScriptedDesktop::nextFileAnswer() {
    DialogAnswer answer;
    if (!filterAnswers.empty()) {
        answer.filter = filterAnswers.front();
        filterAnswers.pop_front();
    }
    if (fileAnswers.empty()) return answer;
    answer.name = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

} // namespace platform
