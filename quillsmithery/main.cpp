#include "platform/compact_font.h"
#include "platform/qt_desktop.h"
#include "platform/translations.h"
#include "quillsmithery/ui/editor_window.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Quillsmithery");
    QApplication::setWindowIcon(QIcon(":/quillsmithery.xpm"));
    platform::installQtTranslations(app, "fr");
    platform::useCompactFont();

    platform::QtDesktop desktop;
    quill::ui::EditorWindow editor(desktop, QDir::currentPath());
    editor.show();
    editor.showAbout(); // the credits greet the user, in front of the disabled editor
    return app.exec();
}
