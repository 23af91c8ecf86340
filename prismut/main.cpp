#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "prismut/cli/command_line.h"
#include "prismut/ui/frame_window.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    // With a command, no window: the command line runs without a display. A document named
    // alone opens in the window, as the desktop's "open with" does.
    const std::optional<QString> document =
        platform::cli::documentArgument(prism::cli::programCommands(), argc, argv);
    if (argc > 1 && !document) return prism::cli::runCommandLine(argc, argv);
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Prismut", "prismut", platform::Language::French};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    prism::ui::FrameWindow frame(desktop, QDir::currentPath());
    frame.show();
    if (document) frame.openPictureFile(*document);
    return app.exec();
}
