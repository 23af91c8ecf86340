#include "huefold/ui/huefold_window.h"
#include "platform/compact_font.h"
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Huefold");
    QApplication::setWindowIcon(QIcon(":/huefold.xpm"));
    platform::useCompactFont();

    platform::QtDesktop desktop;
    huefold::ui::HuefoldWindow window(desktop);
    window.show();
    return app.exec();
}
