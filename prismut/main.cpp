#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "prismut/ui/frame_window.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Prismut", "prismut", platform::Language::French};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    prism::ui::FrameWindow frame(desktop, QDir::currentPath());
    frame.show();
    return app.exec();
}
