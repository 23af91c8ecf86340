#include "platform/scripted_desktop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

const FileDialogRequest Bank_Dialog{"Save", "Sprites Bank|*.sbk", "*.sbk", "/start", {}};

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

TEST(FileDialogs, OpenWhereTheLastFileOfTheirKindWasChosen) {
    QTemporaryDir art;
    ScriptedDesktop desktop;
    desktop.fileAnswers = {art.filePath("one.sbk"), ""};
    desktop.chooseFileToSave(nullptr, Bank_Dialog);
    desktop.chooseFileToOpen(nullptr, Bank_Dialog); // cancelled: remembers nothing new
    desktop.chooseFileToOpen(nullptr, Bank_Dialog);
    desktop.chooseFileToOpen(nullptr, {"Open", "Palette|*.col", "*.col", "/start", {}});

    EXPECT_EQ(desktop.saveDialogs.at(0).initialDirectory, "/start"); // the first time
    EXPECT_EQ(desktop.openDialogs.at(0).initialDirectory, art.path());
    EXPECT_EQ(desktop.openDialogs.at(1).initialDirectory, art.path());
    EXPECT_EQ(desktop.openDialogs.at(2).initialDirectory, "/start"); // another kind of file
}

TEST(FileDialogs, ForgetAFolderThatIsGone) {
    ScriptedDesktop desktop;
    desktop.folders["sbk"] = "/no/such/folder";
    desktop.chooseFileToOpen(nullptr, Bank_Dialog);
    EXPECT_EQ(desktop.openDialogs.at(0).initialDirectory, "/start");
}

} // namespace
} // namespace platform
