#include "huefold/ui/huefold_window.h"
#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/program_run.h"
#include "platform/tests/same_file_lines.h"
#include "shared/tests/source_tools.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace huefold::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::testing::runProgram;

TEST(CommandLine, ExportsWhatTheWindowExportsAndRefusesWhatItRefuses) {
    QTemporaryDir folder;
    const auto path = [&](const QString& name) { return folder.filePath(name); };
    const auto bytesOf = [&](const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    };
    ASSERT_TRUE(platform::writeFileWhole(path("mine.col"), Bytes{3, 6, 9, 12, 26, 30}));
    ASSERT_TRUE(platform::writeFileWhole(path("none.col"), Bytes{27, 1}));
    const auto run = [&](const QStringList& arguments) {
        return runProgram(HUEFOLD_PROGRAM, arguments, folder.path());
    };

    const auto result = run({"export", "mine.col", "--basic", "cli.bas", "--dsk", "cli.dsk"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    // Five colours, then 30: pens 0 to 4 load, byte 5 is no colour.
    EXPECT_TRUE(result.err.contains("pens 0 to 4 were loaded; byte 5 is not a colour"))
        << result.err.toStdString();
    ASSERT_TRUE(platform::writeFileWhole(path("one.col"), Bytes{3, 30}));
    const auto one = run({"export", "one.col", "--basic", "one.bas"});
    EXPECT_TRUE(one.err.contains("pen 0 was loaded; byte 1 is not a colour"))
        << one.err.toStdString();
    platform::ScriptedDesktop desktop;
    HuefoldWindow window(desktop);
    desktop.fileAnswers = {path("mine.col"), path("win.bas"), path("win.dsk")};
    for (const char* button : {"Command2", "Command4", "Command4"})
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    EXPECT_EQ(bytesOf("cli.bas"), bytesOf("win.bas"));
    EXPECT_EQ(bytesOf("cli.dsk"), bytesOf("win.dsk"));

    const auto refused = run({"export", "none.col", "--basic", "out.bas"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("no colour")) << refused.err.toStdString();
    EXPECT_EQ(run({"export", "mine.col", "--html", "x"}).status, 2);
    EXPECT_TRUE(bytesOf("out.bas").empty());
}

TEST(CommandLine, RefusesAnOutputOntoThePaletteOrOntoAnotherOutput) {
    QTemporaryDir folder;
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("mine.col"), Bytes(16, 3)));
    platform::testing::expectOutputsOntoOneFileRefused(
        HUEFOLD_PROGRAM, folder.path(), {"export", "mine.col"}, {"--basic", "--dsk"});
}

// A folder or a FIFO named as the input is said to be what it is, at once.
TEST(CommandLine, SaysTheInputIsAFolderOrNoRegularFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("palettes"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("pipe", folder.filePath("pipe.col")));
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"palettes", "huefold: a folder, not a file: palettes\n"},
        {"pipe.col", "huefold: not a regular file (a pipe or a device): pipe.col\n"},
        {"none.col", "huefold: no such file: none.col\n"},
    };
    for (const auto& c : cases) {
        const auto result =
            runProgram(HUEFOLD_PROGRAM, {"export", c.input, "--basic", "out.bas"}, folder.path());
        EXPECT_EQ(result.status, 2) << c.input;
        EXPECT_EQ(result.err, c.message);
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("out.bas")));
}

// Under `ulimit -f`, a write that goes past the limit fails as on a full disc, with the
// system's words, instead of the program being ended without a word; nothing is left.
TEST(CommandLine, AWritePastTheFileSizeLimitIsToldAndChangesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("mine.col"), Bytes(16, 3)));
    const Bytes old(50, 0xA5);
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("out.bas"), old));
    const QStringList entries = platform::testing::folderEntries(folder.path());
    const auto result = runProgram(HUEFOLD_PROGRAM, {"export", "mine.col", "--basic", "out.bas"},
                                   folder.path(), [] {
                                       rlimit limit{};
                                       ::getrlimit(RLIMIT_FSIZE, &limit);
                                       limit.rlim_cur = 100;
                                       ::setrlimit(RLIMIT_FSIZE, &limit);
                                   });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "huefold: out.bas was not written: File too large\n");
    EXPECT_EQ(platform::readFileStart(folder.filePath("out.bas"), 1000), old);
    EXPECT_EQ(platform::testing::folderEntries(folder.path()), entries);
}

// The pens' firmware numbers, then the gate array's, through pasmo, z80asm and sdcc.
TEST(CommandLine, SourcesBuildIntoBothNumberingsOfThePalette) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    QTemporaryDir folder;
    Bytes colors{0, 13, 26, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("mine.col"), colors));
    const auto result = runProgram(
        HUEFOLD_PROGRAM, {"export", "mine.col", "--asm", "inks.asm", "--c", "inks"}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    Bytes expected = colors;
    for (const int hardware : {0x54, 0x40, 0x4B, 0x5C, 0x44, 0x55, 0x58, 0x5D, 0x4C, 0x45, 0x4D,
                               0x56, 0x46, 0x57, 0x5E, 0x5F})
        expected.push_back(static_cast<std::uint8_t>(hardware));
    cpc::testing::expectSourcesBuildInto(folder.path(), "inks.asm", "inks", expected);
}

} // namespace
} // namespace huefold::ui
