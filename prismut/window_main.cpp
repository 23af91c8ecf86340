#include "prismut/window_main.h"

#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "prismut/ui/frame_window.h"

#include <QApplication>
#include <QDir>

extern "C" __attribute__((visibility("default"))) int prismutWindowMain(int argc, char* argv[],
                                                                        const QString* document) {
    QApplication app(argc, argv);
    const platform::ProgramIdentity program{"Prismut", "prismut", platform::Language::French};
    platform::setUpProgram(program);

    platform::QtDesktop desktop(program);
    prism::ui::FrameWindow frame(desktop, QDir::currentPath());
    frame.show();
    if (document) frame.openPictureFile(*document);
    return app.exec();
}
