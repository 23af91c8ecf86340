#include "platform/compact_font.h"
#include "platform/qt_desktop.h"
#include "runeloom/ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Runeloom");
    QApplication::setWindowIcon(QIcon(":/runeloom.xpm"));
    platform::useCompactFont();

    platform::QtDesktop desktop;
    rune::ui::MainWindow window(desktop, QDir::currentPath());
    window.show();
    return app.exec();
}
