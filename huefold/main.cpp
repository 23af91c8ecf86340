#include "huefold/cli/command_line.h"
#include "huefold/ui/huefold_window.h"
#include "platform/program.h"
#include "platform/qt_desktop.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // With a command, no window: the command line runs without a display. A document named
    // alone opens in the window, as the desktop's "open with" does.
    const std::optional<QString> document =
        platform::cli::documentArgument(huefold::cli::programCommands(), argc, argv);
    if (argc > 1 && !document) return huefold::cli::runCommandLine(argc, argv);
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Huefold", "huefold", platform::Language::English};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    huefold::ui::HuefoldWindow window(desktop);
    window.show();
    if (document) window.openPaletteFile(*document);
    window.offerRecovery();
    return app.exec();
}
