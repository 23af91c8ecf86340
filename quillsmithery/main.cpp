#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "quillsmithery/cli/command_line.h"
#include "quillsmithery/ui/editor_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // With a command, no window: the command line runs without a display.
    if (argc > 1) return quill::cli::runCommandLine(argc, argv);
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Quillsmithery", "quillsmithery",
                                            platform::Language::French};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    quill::ui::EditorWindow editor(desktop);
    editor.show();
    editor.offerRecovery();
    editor.showAbout(); // the credits greet the user, in front of the disabled editor
    return app.exec();
}
