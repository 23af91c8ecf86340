#include "huefold/ui/huefold_window.h"
#include "platform/file_io.h"
#include "platform/guide_window.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/access_keys.h"
#include "platform/tests/copy_left_behind.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/opened_file_exports.h"
#include "platform/tests/recent_menu.h"
#include "platform/tests/remembered_window.h"
#include "platform/tests/waiting_fifo.h"
#include "shared/model/palette_basic.h"
#include "shared/tests/records_on_disc.h"
#include "shared/tests/source_tools.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace huefold::ui {
namespace {

using cpc::FirmwareColor;
using cpc::Palette;
using cpc::ui::ColorGrid;
using cpc::ui::PenRow;
using Bytes = std::vector<std::uint8_t>;

class HuefoldWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }

    void press(const char* button) {
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    void clickPen(int pen) {
        QTest::mouseClick(window.findChild<PenRow*>("col"), Qt::LeftButton, {},
                          PenRow::cellRect(pen).center());
    }
    void clickColor(int color) {
        QTest::mouseClick(window.findChild<ColorGrid*>("pal"), Qt::LeftButton, {},
                          ColorGrid::cellRect(color).center());
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    Bytes fileBytes(const QString& name) {
        return platform::readFileStart(path(name), 1000).value_or(Bytes{});
    }
    void writeFile(const QString& name, const Bytes& bytes) {
        ASSERT_TRUE(platform::writeFileWhole(path(name), bytes));
    }

    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    HuefoldWindow window{desktop};
};

// The context menu's items have access keys of their own, the ZX0 items among them.
TEST_F(HuefoldWindowTest, NoTwoContextMenuItemsShareAnAccessKey) {
    EXPECT_EQ(platform::testing::accessKeyClashes(window.actions()), QStringList());
    for (const char* name : {"zx0", "exportDecoder"})
        EXPECT_FALSE(
            platform::testing::accessKey(window.findChild<QAction*>(name)->text()).isNull())
            << name;
}

TEST_F(HuefoldWindowTest, SavesTheDefaultPaletteAsEighteenBytes) {
    EXPECT_EQ(window.windowTitle(), "Huefold by Tolvane");
    desktop.fileAnswers = {path("default.col")};
    press("Command3");
    EXPECT_EQ(desktop.saveDialogs.at(0).title, "Save Huefold");
    EXPECT_EQ(desktop.saveDialogs.at(0).defaultSuffix, "col");
    EXPECT_EQ(fileBytes("default.col"),
              (Bytes{0x01, 0x18, 0x14, 0x06, 0x1A, 0x00, 0x02, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12,
                     0x16, 0x18, 0x0B, 0x0D, 0x0A}));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(HuefoldWindowTest, SaveThenLoadGivesThePaletteBack) {
    clickPen(0);
    clickColor(10);
    clickPen(15);
    clickColor(13);
    const Palette saved = window.pens();
    desktop.fileAnswers = {path("mine.col"), path("mine.col")};
    press("Command3");
    press("Command1"); // Reset
    EXPECT_EQ(window.pens(), cpc::Default_Inks);
    press("Command2");
    EXPECT_EQ(desktop.openDialogs.at(0).title, "Load Huefold");
    EXPECT_EQ(window.pens(), saved);
    EXPECT_EQ(window.selectedPen(), cpc::Pen(15));
}

TEST_F(HuefoldWindowTest, ShortFilesLoadWhatTheyHold) {
    writeFile("five.col", {26, 26, 26, 26, 26});
    desktop.fileAnswers = {path("five.col")};
    press("Command2");
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        EXPECT_EQ(window.pens()[pen], pen < 5 ? FirmwareColor(26) : cpc::Default_Inks[pen]) << pen;
}

TEST_F(HuefoldWindowTest, LoadThatStopsAtANonColourSaysWhere) {
    const struct {
        Bytes bytes;
        int pensLoaded;
        QString message; // empty: none
    } cases[] = {
        {{26, 26, 26, 26, 26, 26, 26, 40, 26},
         7,
         "Pens 0 to 6 were loaded; byte 7 is not a colour (0 to 26), so pens 7 to 15 keep "
         "their colours."},
        {{26, 99},
         1,
         "Pen 0 was loaded; byte 1 is not a colour (0 to 26), so pens 1 to 15 keep their "
         "colours."},
        {{26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 27},
         15,
         "Pens 0 to 14 were loaded; byte 15 is not a colour (0 to 26), so pen 15 keeps its "
         "colour."},
        {{26, 26, 26}, 3, {}}, // short, but every byte a colour
    };
    for (const auto& c : cases) {
        press("Command1"); // Reset
        desktop.messages.clear();
        writeFile("part.col", c.bytes);
        desktop.fileAnswers = {path("part.col")};
        press("Command2");
        for (int pen = 0; pen < cpc::Pen::Count; ++pen)
            EXPECT_EQ(window.pens()[pen],
                      pen < c.pensLoaded ? FirmwareColor(26) : cpc::Default_Inks[pen])
                << c.pensLoaded << " " << pen;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(desktop.messages.empty());
        } else {
            ASSERT_EQ(desktop.messages.size(), 1u);
            EXPECT_EQ(desktop.messages[0].text, c.message);
            EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::None);
        }
    }
}

TEST_F(HuefoldWindowTest, FileWithNoColourIsRefused) {
    clickColor(3);
    const Palette before = window.pens();
    for (const Bytes& bytes : {Bytes{}, Bytes{27, 1, 2}}) {
        desktop.messages.clear();
        writeFile("none.col", bytes);
        desktop.fileAnswers = {path("none.col")};
        press("Command2");
        EXPECT_EQ(window.pens(), before);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Critical);
        EXPECT_TRUE(desktop.messages[0].text.contains("no colour"));
    }
}

TEST_F(HuefoldWindowTest, GenBasicWritesTheDefaultLine) {
    desktop.fileAnswers = {path("ink.bas")};
    press("Command4");
    EXPECT_EQ(desktop.saveDialogs.at(0).title, "Generate a .BAS File");
    EXPECT_EQ(desktop.saveDialogs.at(0).filter, "Basic Files|*.bas|Disc Images|*.dsk");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Basic Code Generated");
    const Bytes bytes = fileBytes("ink.bas");
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 26), "10 MODE 0:ink 0,1:ink 1,24");
    EXPECT_EQ(bytes.size(), 156u);
}

// The same button writes PALETTE.BAS on a disc when a disc image is chosen.
TEST_F(HuefoldWindowTest, GenBasicGoesOnADiscImage) {
    clickColor(20); // pen 0
    desktop.fileAnswers = {path("palette.dsk")};
    press("Command4");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Disc written: PALETTE.BAS.");
    const auto records =
        cpc::disc::testing::recordsOnDisc(path("palette.dsk").toStdString(), "PALETTE.BAS");
    EXPECT_EQ(cpc::disc::asciiText(records), cpc::paletteBasicListing(window.pens()));
    EXPECT_TRUE(cpc::disc::asciiText(records).starts_with("10 MODE 0:ink 0,20:"));
}

// Gen. Basic adds one file to a disc image and keeps the others, so the file dialog does not ask
// to replace the image; an existing listing is still asked about, and a No keeps its bytes.
TEST_F(HuefoldWindowTest, GenBasicAsksToReplaceAListingButNotADiscImage) {
    desktop.fileAnswers = {path("game.dsk"), path("game.dsk")};
    desktop.namesAnswers = {{"TITLE.BAS"}, {"PALETTE.BAS"}};
    press("Command4");
    press("Command4");
    ASSERT_EQ(desktop.saveDialogs.size(), 2u);
    for (const auto& dialog : desktop.saveDialogs)
        EXPECT_FALSE(dialog.confirmOverwrite);
    EXPECT_TRUE(desktop.questions.empty());
    for (const char* name : {"TITLE.BAS", "PALETTE.BAS"})
        EXPECT_FALSE(
            cpc::disc::testing::recordsOnDisc(path("game.dsk").toStdString(), name).empty())
            << name;

    writeFile("ink.bas", Bytes{'1', '0'});
    desktop.yesNoAnswers = {false, true};
    const std::string listing = cpc::paletteBasicListing(window.pens());
    for (const Bytes& expected : {Bytes{'1', '0'}, Bytes(listing.begin(), listing.end())}) {
        desktop.fileAnswers = {path("ink.bas")};
        press("Command4");
        EXPECT_EQ(fileBytes("ink.bas"), expected);
        ASSERT_FALSE(desktop.questions.empty());
        EXPECT_EQ(desktop.questions.back().text,
                  "ink.bas already exists.\nDo you want to replace it?");
    }
    EXPECT_EQ(desktop.questions.size(), 2u);
}

// A name typed without an extension gets the chosen filter's: the listing, or a disc image.
TEST_F(HuefoldWindowTest, GenBasicNamesWithoutAnExtensionFollowTheChosenFilter) {
    desktop.fileAnswers = {path("inks"), path("art")};
    desktop.filterAnswers = {0, 1};
    press("Command4");
    press("Command4");
    EXPECT_EQ(fileBytes("inks.bas").size(), 156u);
    EXPECT_FALSE(
        cpc::disc::testing::recordsOnDisc(path("art.dsk").toStdString(), "PALETTE.BAS").empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"art.dsk", "inks.bas"}));
}

// Gen. Basic never replaces the palette's own file, loaded or saved.
TEST_F(HuefoldWindowTest, GenBasicNeverReplacesThePalettesFile) {
    writeFile("mine.col", Bytes(16, 3));
    desktop.fileAnswers = {path("mine.col")};
    press("Command2");
    const auto genBasic = [this] { press("Command4"); };
    platform::testing::expectExportOntoOpenedFileRefused(desktop, path("mine.col"), {},
                                                         platform::Language::English, genBasic);
    desktop.fileAnswers = {path("saved.col")};
    press("Command3");
    platform::testing::expectExportOntoOpenedFileRefused(desktop, path("saved.col"), {},
                                                         platform::Language::English, genBasic);
}

// Export as Source, in the window's context menu, writes the pens' firmware numbers then the
// gate array's, as assembler or C by the extension; never onto the palette's own file.
TEST_F(HuefoldWindowTest, SourceOfThePensBuildsIntoBothNumberings) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    writeFile("mine.col", Bytes{0, 13, 26, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14});
    desktop.fileAnswers = {path("mine.col")};
    press("Command2");
    auto* exportItem = window.findChild<QAction*>("exportSource");
    ASSERT_NE(exportItem, nullptr);
    EXPECT_TRUE(window.actions().contains(exportItem));
    desktop.fileAnswers = {path("inks.asm"), path("inks.c")};
    exportItem->trigger();
    exportItem->trigger();
    Bytes expected = fileBytes("mine.col");
    for (const int hardware : {0x54, 0x40, 0x4B, 0x5C, 0x44, 0x55, 0x58, 0x5D, 0x4C, 0x45, 0x4D,
                               0x56, 0x46, 0x57, 0x5E, 0x5F})
        expected.push_back(static_cast<std::uint8_t>(hardware));
    cpc::testing::expectSourcesBuildInto(folder.path(), "inks.asm", "inks", expected);
    platform::testing::expectExportOntoOpenedFileRefused(
        desktop, path("mine.col"), {}, platform::Language::English, [&] { exportItem->trigger(); });
}

TEST_F(HuefoldWindowTest, ComesBackWhereItWasLeft) {
    platform::testing::expectWindowRememberedAcrossRestarts(
        [this] { return std::make_unique<HuefoldWindow>(desktop); });
}

TEST_F(HuefoldWindowTest, HelpShowsTheCreditsAndChangesNothing) {
    clickPen(4);
    press("Command5");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("..--== Huefold ==--..\nCode by Tolvane\n \n"));
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(window.pens(), cpc::Default_Inks);
    EXPECT_EQ(window.selectedPen(), cpc::Pen(4));
}

TEST_F(HuefoldWindowTest, FailedSaveIsReported) {
    desktop.fileAnswers = {path("no-such-folder/x.col")};
    press("Command3");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Critical);
}

// A FIFO no program reads (the file of a recovered copy may be one) takes no save, at once.
TEST_F(HuefoldWindowTest, SaveIntoAFifoNoProgramReadsIsRefusedAtOnce) {
    platform::testing::expectSaveIntoAFifoNoProgramReadsFails(desktop, path("game.col"),
                                                              [this] { press("Command3"); });
}

TEST_F(HuefoldWindowTest, FullDiscKeepsTheOldPaletteAndListing) {
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("art.col"), 8,
                                                           [this] { press("Command3"); });
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("art.bas"), 60,
                                                           [this] { press("Command4"); });
}

TEST_F(HuefoldWindowTest, GuideOpensInsideTheProgram) {
    window.openGuide();
    auto* guide = window.findChild<platform::GuideWindow*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->windowTitle(), "Huefold - Overview");
}

TEST_F(HuefoldWindowTest, ColourChangesAndLoadsUndo) {
    auto* undo = window.findChild<QAction*>("undo");
    clickPen(2);
    clickColor(5);
    EXPECT_EQ(undo->text(), "Undo Pen Colour");
    EXPECT_EQ(window.windowTitle(), "Huefold by Tolvane*");
    writeFile("five.col", {26, 26, 26, 26, 26});
    desktop.fileAnswers = {path("five.col")};
    press("Command2");
    EXPECT_EQ(undo->text(), "Undo Load Colors");
    undo->trigger();
    EXPECT_EQ(window.pens()[2], FirmwareColor(5));
    EXPECT_EQ(window.pens()[0], cpc::Default_Inks[0]);
    undo->trigger();
    EXPECT_EQ(window.pens(), cpc::Default_Inks);
    EXPECT_EQ(window.windowTitle(), "Huefold by Tolvane");
}

// A palette just loaded from a whole file is that file, not a change to save; undoing the load
// is one. A file of fewer pens leaves the others, which it does not hold: a change.
TEST_F(HuefoldWindowTest, APaletteJustLoadedIsNoChange) {
    writeFile("whole.col", Bytes(16, 26));
    writeFile("five.col", {3, 3, 3, 3, 3});
    const struct {
        const char* file;
        bool changed;
    } cases[] = {{"whole.col", false}, {"five.col", true}, {"whole.col", false}};
    for (const auto& c : cases) {
        desktop.fileAnswers = {path(c.file)};
        press("Command2");
        EXPECT_EQ(window.windowTitle(), c.changed ? "Huefold by Tolvane*" : "Huefold by Tolvane")
            << c.file;
        EXPECT_EQ(window.findChild<QAction*>("undo")->text(), "Undo Load Colors");
    }
    window.findChild<QAction*>("undo")->trigger();
    EXPECT_EQ(window.windowTitle(), "Huefold by Tolvane*");
    desktop.saveChoices = {platform::SaveChoice::Discard};
}

TEST_F(HuefoldWindowTest, ClosingWithUnsavedChangesAsksFirst) {
    clickColor(5);
    desktop.saveChoices = {platform::SaveChoice::Cancel, platform::SaveChoice::Discard};
    EXPECT_FALSE(window.close());
    EXPECT_EQ(desktop.questions.at(0).text, "The palette has changed. Save the changes?");
    EXPECT_TRUE(window.close());
}

TEST_F(HuefoldWindowTest, ClosingTheWindowEndsTheProgram) {
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // still running: a fault
    EXPECT_EQ(QApplication::exec(), 0);
}

// Recent Files, in the context menu: the palettes loaded and saved, newest first, still there in
// the next run; an entry loads as Load Colors does, one step to undo.
TEST_F(HuefoldWindowTest, RecentPalettesLoadAgainAsLoadColorsDoes) {
    using namespace platform::testing;
    FreshSettings fresh;
    writeFile("five.col", {26, 26, 26, 26, 26});
    desktop.fileAnswers = {path("five.col"), path("saved.col")};
    press("Command2");
    press("Command3");
    {
        HuefoldWindow nextRun(desktop);
        EXPECT_TRUE(nextRun.actions().contains(recentFilesOf(nextRun).menuAction()));
        EXPECT_EQ(shownRecentFiles(recentFilesOf(nextRun)),
                  (QStringList{"&1 saved.col", "&2 five.col", "-", "&Clear List"}));
    }
    clickPen(0);
    clickColor(3);
    shownRecentFiles(recentFilesOf(window));
    chooseRecentFile(window, 1);
    EXPECT_EQ(window.pens()[0], FirmwareColor(26));
    EXPECT_EQ(window.findChild<QAction*>("undo")->text(), "Undo Load Colors");
}

// "huefold FILE": the window starts on that palette, nothing to save, the file first in the list;
// a file with no colour gets Load Colors' message and the default pens stay.
TEST_F(HuefoldWindowTest, PaletteNamedAtStartOpensInTheWindow) {
    platform::testing::FreshSettings fresh;
    writeFile("five.col", {26, 26, 26, 26, 26});
    writeFile("empty.col", {});
    for (const QString& name : QStringList{"five.col", "empty.col"}) {
        platform::RecentFilesMenu::clearList();
        desktop.messages.clear();
        HuefoldWindow started(desktop);
        started.show();
        started.openPaletteFile(path(name));
        const bool good = name == "five.col";
        EXPECT_EQ(started.pens()[4], good ? FirmwareColor(26) : cpc::Default_Inks[4]);
        EXPECT_EQ(started.windowTitle(), "Huefold by Tolvane");
        EXPECT_FALSE(started.findChild<QAction*>("undo")->isEnabled());
        EXPECT_EQ(platform::RecentFilesMenu::files().size(), good ? 1 : 0);
        EXPECT_EQ(desktop.messages.size(), good ? 0u : 1u);
    }
}

} // namespace
} // namespace huefold::ui

namespace huefold::ui {
namespace {

// What a killed Huefold left is recovered, byte for byte, as changes of its file.
TEST(HuefoldRecovery, KilledWindowsPaletteIsRecoveredAsUnsavedChanges) {
    QDir(platform::recoveryFolder()).removeRecursively();
    platform::ScriptedDesktop desktop;
    cpc::Palette lost;
    QString left;
    {
        HuefoldWindow killed(desktop);
        killed.selectPen(3);
        killed.giveColorToSelectedPen(20);
        lost = killed.pens();
        ASSERT_NE(lost, cpc::Default_Inks);
        left = platform::testing::copyLeftBehind();
        ASSERT_FALSE(left.isEmpty());
    }
    HuefoldWindow window(desktop);
    desktop.choiceAnswers = {0};
    window.offerRecovery();
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_EQ(window.pens(), lost);
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
    EXPECT_TRUE(QFile::exists(left));
    QDir(platform::recoveryFolder()).removeRecursively();
}

} // namespace
} // namespace huefold::ui
