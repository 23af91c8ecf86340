#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/recent_files.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/recent_menu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

class RecentFiles : public ::testing::Test {
protected:
    // Each name an existing file of the scratch folder.
    QString file(const QString& name) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(writeFileWhole(path, std::string_view("x")));
        return path;
    }
    QStringList shownTexts() { return testing::shownRecentFiles(menu); }
    QAction* item(const char* name) { return menu.findChild<QAction*>(name); }

    testing::FreshSettings settings;
    QTemporaryDir folder;
    QStringList opened;
    RecentFilesMenu menu{Language::English, [this](const QString& path) { opened << path; },
                         nullptr};
};

TEST_F(RecentFiles, NewestFirstOnceEachAndAtMostEight) {
    const QString a = file("a.sbk"), b = file("b.sbk");
    const struct {
        const char* name;
        QStringList added;
        QStringList kept;
    } cases[] = {
        {"newest first", {a, b}, {b, a}},
        {"opened again moves up", {a, b, a}, {a, b}},
        {"one file under two names", {a, folder.path() + "/sub/../a.sbk", b}, {b, a}},
        {"a document of no file", {a, ""}, {a}},
    };
    for (const auto& c : cases) {
        RecentFilesMenu::clearList();
        for (const QString& path : c.added)
            RecentFilesMenu::add(path);
        EXPECT_EQ(RecentFilesMenu::files(), c.kept) << c.name;
    }

    RecentFilesMenu::clearList();
    QStringList newest;
    for (int i = 0; i < 10; ++i) {
        newest.prepend(file(QString("f%1.col").arg(i)));
        RecentFilesMenu::add(newest.first());
    }
    EXPECT_EQ(RecentFilesMenu::files(), newest.mid(0, RecentFilesMenu::Most_Kept));
}

TEST_F(RecentFiles, SubmenuNumbersTheEntriesAndDropsFilesGone) {
    const QString gone = file("gone.rlm");
    RecentFilesMenu::add(gone);
    RecentFilesMenu::add(file("a&b.rlm"));
    RecentFilesMenu::add(file("c.rlm"));
    ASSERT_TRUE(QFile::remove(gone));

    EXPECT_EQ(shownTexts(), (QStringList{"&1 c.rlm", "&2 a&&b.rlm", "-", "&Clear List"}));
    EXPECT_EQ(item("recentFile2")->statusTip(),
              QDir::toNativeSeparators(folder.filePath("a&b.rlm")));
    EXPECT_EQ(item("recentFile2")->toolTip(), item("recentFile2")->statusTip());
    EXPECT_EQ(RecentFilesMenu::files().size(), 2);
    EXPECT_TRUE(item("clearRecentFiles")->isEnabled());

    item("recentFile2")->trigger();
    EXPECT_EQ(opened, QStringList{folder.filePath("a&b.rlm")});

    item("clearRecentFiles")->trigger();
    EXPECT_TRUE(RecentFilesMenu::files().isEmpty());
    EXPECT_EQ(shownTexts(), QStringList{"&Clear List"});
    EXPECT_FALSE(item("clearRecentFiles")->isEnabled());
}

// The window's open says why it failed; the list then forgets the file.
TEST_F(RecentFiles, EntryGoneSinceTheMenuOpenedIsTriedThenDropped) {
    const QString a = file("a.col"), b = file("b.col");
    RecentFilesMenu::add(a);
    RecentFilesMenu::add(b);
    shownTexts();
    ASSERT_TRUE(QFile::remove(a));
    item("recentFile2")->trigger();
    EXPECT_EQ(opened, QStringList{a});
    EXPECT_EQ(RecentFilesMenu::files(), QStringList{b});
}

TEST_F(RecentFiles, FrenchProgramsSayItInFrench) {
    RecentFilesMenu::add(file("a.sbk"));
    RecentFilesMenu french(Language::French, {}, nullptr);
    EXPECT_EQ(testing::shownRecentFiles(french),
              (QStringList{"&1 a.sbk", "-", "&Effacer la liste"}));
    EXPECT_EQ(french.title(), "&Fichiers récents");
}

TEST_F(RecentFiles, SubmenuGoesRightAfterTheOpenItem) {
    QMenu file;
    file.addAction("New");
    QAction* open = file.addAction("Open");
    file.addAction("Save");
    menu.insertAfter(&file, open);
    ASSERT_EQ(file.actions().size(), 4);
    EXPECT_EQ(file.actions()[2], menu.menuAction());
}

// "program FILE" opens the window on FILE; every other line stays the command line's.
TEST(DocumentArgument, OnlyOneFileThatNoCommandIsNamed) {
    QTemporaryDir folder;
    const QString start = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const char* name : {"art.sbk", "export", "-x"})
        ASSERT_TRUE(writeFileWhole(name, std::string_view("x")));
    ASSERT_TRUE(QDir().mkdir("folder"));
    const std::vector<cli::Command> commands{{"export", {}, {}, {}, {}, {}}};
    const struct {
        std::vector<const char*> arguments;
        std::optional<QString> document;
    } cases[] = {
        {{"art.sbk"}, "art.sbk"},
        {{"export"}, std::nullopt},  // a command, though a file of that name is there
        {{"-x"}, std::nullopt},      // an option
        {{"--help"}, std::nullopt},  // an option
        {{"nothing"}, std::nullopt}, // an unknown command
        {{"folder"}, std::nullopt},
        {{"art.sbk", "--verbose"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("program")};
        for (const char* argument : c.arguments)
            argv.push_back(const_cast<char*>(argument));
        EXPECT_EQ(cli::documentArgument(commands, int(argv.size()), argv.data()), c.document)
            << (c.arguments.empty() ? "" : c.arguments[0]);
    }
    QDir::setCurrent(start);
}

} // namespace
} // namespace platform
