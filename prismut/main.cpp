#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "prismut/cli/command_line.h"
#include "prismut/ui/frame_window.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    // With a command, no window: the command line runs without a display.
    if (argc > 1) return prism::cli::runCommandLine(argc, argv);
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Prismut", "prismut", platform::Language::French};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    prism::ui::FrameWindow frame(desktop, QDir::currentPath());
    frame.show();
    return app.exec();
}
