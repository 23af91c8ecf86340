#include "huefold/ui/huefold_window.h"
#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/program_run.h"
#include "platform/tests/same_file_lines.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
    EXPECT_TRUE(result.err.contains("byte 5 is not a colour")) << result.err.toStdString();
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

} // namespace
} // namespace huefold::ui
