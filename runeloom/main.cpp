#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "runeloom/cli/command_line.h"
#include "runeloom/ui/main_window.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    // With a command, no window: the command line runs without a display. A document named
    // alone opens in the window, as the desktop's "open with" does.
    const std::optional<QString> document =
        platform::cli::documentArgument(rune::cli::programCommands(), argc, argv);
    if (argc > 1 && !document) return rune::cli::runCommandLine(argc, argv);
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Runeloom", "runeloom", platform::Language::English};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    rune::ui::MainWindow window(desktop, QDir::currentPath());
    window.show();
    if (document) window.openSetFile(*document);
    window.offerRecovery();
    return app.exec();
}
