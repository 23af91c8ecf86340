#include "platform/compact_font.h"
#include "platform/qt_desktop.h"
#include "platform/translations.h"
#include "prismut/ui/frame_window.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Prismut");
    QApplication::setWindowIcon(QIcon(":/prismut.xpm"));
    platform::installQtTranslations(app, "fr");
    platform::useCompactFont();

    platform::QtDesktop desktop;
    prism::ui::FrameWindow frame(desktop, QDir::currentPath());
    frame.show();
    return app.exec();
}
