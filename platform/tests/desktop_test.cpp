#include "platform/scripted_desktop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

const FileDialogRequest Bank_Dialog{"Save", "Sprites Bank|*.sbk", "*.sbk", "/start", {}};

TEST(FileDialogs, GiveTheFiltersExtensionToANameTypedWithoutOne) {
    ScriptedDesktop desktop;
    const struct {
        QString filter;
        QString suffix;
    } cases[] = {
        {"Sprites Bank|*.sbk", "sbk"},
        {"Images|*.bmp;*.ico;*.gif", "bmp"},
        {"CPC Symbols Files|*.rlm;*.sym", "rlm"},
        {"Anything|*", ""},
    };
    for (const auto& c : cases)
        desktop.chooseFileToSave(nullptr, {"Save", c.filter, {}, {}, {}});
    ASSERT_EQ(desktop.saveDialogs.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(desktop.saveDialogs[i].defaultSuffix, cases[i].suffix) << i;

    desktop.chooseFileToSave(nullptr, {"Save", "Huefold Files|*.col", {}, {}, "pal"});
    EXPECT_EQ(desktop.saveDialogs.back().defaultSuffix, "pal"); // a request's own suffix stays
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
