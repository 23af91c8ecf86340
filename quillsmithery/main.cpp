#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "quillsmithery/cli/command_line.h"
#include "quillsmithery/ui/editor_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // With a command, no window: the command line runs without a display. A document named
    // alone opens in the window, as the desktop's "open with" does.
    const std::optional<QString> document =
        platform::cli::documentArgument(quill::cli::programCommands(), argc, argv);
    if (argc > 1 && !document) return quill::cli::runCommandLine(argc, argv);
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Quillsmithery", "quillsmithery",
                                            platform::Language::French};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    quill::ui::EditorWindow editor(desktop);
    editor.show();
    // The document named first, so that a copy of its unsaved work may still replace it.
    if (document) editor.openBankFile(*document);
    editor.offerRecovery();
    editor.showAbout(); // the credits greet the user, in front of the disabled editor
    return app.exec();
}
