#include "platform/program.h"
#include "platform/qt_desktop.h"
#include "platform/scripted_desktop.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

const FileDialogRequest Bank_Dialog{"Save", "Sprites Bank|*.sbk", "*.sbk", {}, {}};

TEST(FileDialogs, GiveTheChosenFiltersExtensionToANameTypedWithoutOne) {
    const struct {
        QString filter;
        int chosen;
        QString typed;
        QString saved;
    } cases[] = {
        {"Sprites Bank|*.sbk", 0, "/art/one", "/art/one.sbk"},
        {"Images|*.bmp;*.ico;*.gif", 0, "/art/one", "/art/one.bmp"},
        {"Basic Files|*.bas|Disc Images|*.dsk", 0, "/art/inks", "/art/inks.bas"},
        {"Basic Files|*.bas|Disc Images|*.dsk", 1, "/art/inks", "/art/inks.dsk"},
        {"Basic Files|*.bas|Disc Images|*.dsk", 1, "/art/inks.bas", "/art/inks.bas"},
        {"Basic Files|*.bas|Disc Images|*.dsk", 0, "/art.d/inks.", "/art.d/inks."},
        {"Anything|*", 0, "/art/one", "/art/one"},
    };
    for (const auto& c : cases) {
        ScriptedDesktop desktop;
        desktop.fileAnswers = {c.typed};
        desktop.filterAnswers = {c.chosen};
        EXPECT_EQ(desktop.chooseFileToSave(nullptr, {"Save", c.filter, {}, {}, {}}), c.saved)
            << c.filter.toStdString() << " " << c.chosen;
    }

    ScriptedDesktop desktop;
    desktop.fileAnswers = {"/art/one", "/art/one"};
    EXPECT_EQ(desktop.chooseFileToSave(nullptr, {"Save", "Huefold Files|*.col", {}, {}, "pal"}),
              "/art/one.pal"); // a request's own suffix goes first
    EXPECT_EQ(desktop.chooseFileToOpen(nullptr, Bank_Dialog), "/art/one"); // opened as typed
}

// Qt's own dialog: the name typed gets the extension of the filter picked in its list.
TEST(FileDialogs, QtsDialogGivesThePickedFiltersExtension) {
    QTemporaryDir art;
    QtDesktop desktop({"Huefold", "huefold", Language::English});
    for (const int picked : {0, 1}) {
        QTimer::singleShot(0, [picked] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!types || !name) { // never left open, which would hang the run
                ADD_FAILURE() << "not Qt's own file dialog";
                QMetaObject::invokeMethod(dialog, "reject");
                return;
            }
            types->setCurrentIndex(picked);
            // As a click in the list does.
            emit types->activated(picked);
            emit types->textActivated(types->itemText(picked));
            name->setText("inks");
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto name = desktop.chooseFileToSave(
            nullptr,
            {"Gen", "Basic Files|*.bas|Disc Images|*.dsk", {}, art.filePath("inks.col"), {}});
        EXPECT_EQ(name.value_or("").toStdString(),
                  art.filePath(picked == 0 ? "inks.bas" : "inks.dsk").toStdString());
    }
}

// The Type and Size columns of Qt's own dialog in a French program: a folder is a "Dossier", a
// file its MIME comment in the default locale (which setUpProgram makes French there), and its
// size in "octets", one in the singular.
TEST(FileDialogs, FrenchProgramsShowTheTypesAndSizesInFrench) {
    QTemporaryDir art;
    ASSERT_TRUE(QDir(art.path()).mkdir("decors"));
    for (const auto& [name, size] : {std::pair{"hero.sbk", 100}, {"one.bin", 1}}) {
        QFile file(art.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, '\0'));
    }
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QtDesktop desktop({"Quillsmithery", "quillsmithery", Language::French});
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* files = dialog->findChild<QFileSystemModel*>();
        if (files && dialog->proxyModel()) {
            const QModelIndex folder = files->index(art.path());
            EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(folder) == 3; }));
            for (const char* name : {"decors", "hero.sbk", "one.bin"})
                for (const int column : {1, 2})
                    shown << dialog->proxyModel()
                                 ->mapFromSource(files->index(art.filePath(name), column))
                                 .data()
                                 .toString();
        }
        QMetaObject::invokeMethod(dialog, "reject");
    });
    desktop.chooseFileToOpen(nullptr, {"Ouvrir", "Tout|*", {}, art.filePath("x.sbk"), {}});
    QLocale::setDefault(before);
    EXPECT_EQ(shown, (QStringList{"", "Dossier", "100 octets", "inconnu", "1 octet", "inconnu"}));
}

// A French program's locale is French, for the dates and types of file Qt's dialogs show.
TEST(ProgramSetUp, FrenchProgramsTakeTheFrenchLocale) {
    EXPECT_EXIT(
        {
            setUpProgram({"Prismut", "prismut", Language::French});
            std::exit(QLocale().language() == QLocale::French ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The names dialog grows with the reason under its fields, here two lines, so none is clipped.
TEST(NamesDialog, GrowsToShowTheWholeReason) {
    QtDesktop desktop({"Huefold", "huefold", Language::English});
    const QString reason = "BAD NAME.BAS: a CPC name has no space.\nType another name, of up to "
                           "eight letters or digits before the dot and three after it.";
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>()->setText("BAD NAME.BAS");
        QApplication::processEvents();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                          : label->sizeHint().height();
            EXPECT_GE(label->height(), needed) << label->text().toStdString();
        }
        EXPECT_GE(dialog->height(), dialog->sizeHint().height());
        QMetaObject::invokeMethod(dialog, "reject");
    });
    EXPECT_FALSE(desktop.askNames(
        nullptr, {"Names", "The files:", {"GOOD.BAS"}, [&](const QStringList& names) {
                      return names[0].contains(' ') ? reason : QString();
                  }}));
}

// The question about one of several files offers to answer for the others, in the program's
// words; each button gives its answer, Escape a No.
TEST(YesNoToAll, EachButtonGivesItsAnswer) {
    QtDesktop desktop({"Quillsmithery", "quillsmithery", Language::French});
    const struct {
        const char* pressed; // nothing: Escape
        YesNoAll answer;
    } cases[] = {{"Oui pour tout", YesNoAll::YesToAll},
                 {"Non pour tout", YesNoAll::NoToAll},
                 {nullptr, YesNoAll::No}};
    for (const auto& c : cases) {
        QStringList labels;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                labels << button->text().remove('&');
            for (QAbstractButton* button : box->buttons())
                if (c.pressed && button->text() == c.pressed) return button->click();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(desktop.askYesNoToAll(nullptr, "Remplacer", "SPRITE.BIN ?"), c.answer)
            << (c.pressed ? c.pressed : "Escape");
        EXPECT_TRUE(labels.contains("Oui pour tout") && labels.contains("Non pour tout"))
            << labels.join(", ").toStdString();
        EXPECT_EQ(labels.size(), 4);
    }
}

// A dialog opens where its kind of file was last chosen; the first of a kind, beside the window's
// document, else where the program's last dialog was, else in the user's documents: never in the
// folder the program started in.
TEST(FileDialogs, OpenWhereTheUserWorks) {
    QTemporaryDir art, game;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString home = QDir(documents).exists() ? documents : QDir::homePath();
    const FileDialogRequest palette{"Open", "Palette|*.col", "*.col", {}, {}};
    const auto beside = [](FileDialogRequest request, const QString& document) {
        request.document = document;
        return request;
    };
    const struct {
        const char* what;
        std::map<QString, QString> folders;
        FileDialogRequest request;
        QString opensIn;
    } cases[] = {
        {"nothing known", {}, Bank_Dialog, home},
        {"the document's folder", {}, beside(Bank_Dialog, game.filePath("hero.sbk")), game.path()},
        {"the last dialog's", {{"*", art.path()}}, Bank_Dialog, art.path()},
        {"the document before the last dialog's",
         {{"*", art.path()}},
         beside(Bank_Dialog, game.filePath("hero.sbk")),
         game.path()},
        {"its kind's before the document's",
         {{"sbk", art.path()}, {"*", game.path()}},
         beside(Bank_Dialog, game.filePath("hero.sbk")),
         art.path()},
        {"another kind's is not its own",
         {{"sbk", art.path()}, {"*", game.path()}},
         palette,
         game.path()},
        {"a folder that is gone is passed by",
         {{"sbk", "/no/such/folder"}, {"*", "/no/such/folder"}},
         beside(Bank_Dialog, "/no/such/place/hero.sbk"),
         home},
    };
    for (const auto& c : cases) {
        ScriptedDesktop desktop;
        desktop.folders = c.folders;
        desktop.chooseFileToOpen(nullptr, c.request);
        EXPECT_EQ(desktop.openDialogs.at(0).initialDirectory, c.opensIn) << c.what;
    }
}

TEST(FileDialogs, RememberTheFolderChosenForItsKindAndForTheProgram) {
    QTemporaryDir art;
    ScriptedDesktop desktop;
    desktop.fileAnswers = {art.filePath("one.sbk"), ""};
    desktop.chooseFileToSave(nullptr, Bank_Dialog);
    EXPECT_EQ(desktop.folders["sbk"], art.path());
    EXPECT_EQ(desktop.folders["*"], art.path());
    desktop.folders.clear();
    desktop.chooseFileToOpen(nullptr, Bank_Dialog); // cancelled: remembers nothing
    EXPECT_TRUE(desktop.folders.empty());
}

} // namespace
} // namespace platform
