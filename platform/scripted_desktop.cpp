#include "scripted_desktop.h"

#include <QFileInfo>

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

std::optional<QStringList> ScriptedDesktop::askNames(QWidget*, const NamesRequest& request) {
    namesDialogs.push_back(request);
    if (namesAnswers.empty()) return request.names;
    const QStringList names = namesAnswers.front();
    namesAnswers.pop_front();
    if (const QString fault = request.fault(names); !fault.isEmpty()) {
        namesFaults.push_back(fault);
        return std::nullopt;
    }
    return names;
}

std::optional<int> ScriptedDesktop::askChoice(QWidget*, const QString& title, const QString& text,
                                              const QStringList&) {
    questions.push_back({title, text, MessageIcon::None});
    if (choiceAnswers.empty()) return 0;
    const int answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    if (answer < 0) return std::nullopt;
    return answer;
}

void ScriptedDesktop::setClipboardImage(const QImage& image) {
    clipboard = image;
    emit clipboardChanged();
}

bool ScriptedDesktop::hasProgramFor(const QString& path) {
    return programSuffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

bool ScriptedDesktop::openInProgram(const QString& path) {
    if (!hasProgramFor(path)) return false;
    openedInPrograms.push_back(path);
    return true;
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
