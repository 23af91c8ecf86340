#include "program.h"

#include "screen_placement.h"
#include "system_texts.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

// Qt's own dialogs and buttons in French: "Oui", "Non", "Annuler"; dates and the file
// dialog's types of file as a French desktop shows them.
void installFrenchQtTexts() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The windows are laid out to the pixel for an 8-point sans-serif: Arial or its metric twin
// stands in where the classic face is missing.
void useCompactFont() {
    QFont font = QApplication::font();
    font.setFamilies({"MS Sans Serif", "Arial", "Liberation Sans"});
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

} // namespace

void setUpProgram(const ProgramIdentity& program) {
    ignoreFileSizeSignal();
    ignoreBrokenPipeSignal();
    QCoreApplication::setOrganizationName("cpc-artwork-suite");
    QCoreApplication::setApplicationName(program.desktopName);
    QGuiApplication::setDesktopFileName(program.desktopName);
    QApplication::setWindowIcon(QIcon(":/" + program.desktopName + ".xpm"));
    if (program.language == Language::French) installFrenchQtTexts();
    setSystemTextLanguage(program.language);
    useCompactFont();
    keepWindowsOnScreen();
}

} // namespace platform
