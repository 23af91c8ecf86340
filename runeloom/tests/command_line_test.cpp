#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/program_run.h"
#include "platform/tests/same_file_lines.h"
#include "runeloom/model/symbol_file.h"
#include "runeloom/ui/main_window.h"
#include "shared/tests/source_tools.h"
#include "shared/tests/zx0_routine.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rune::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::testing::runProgram;

TEST(CommandLine, ExportsWhatTheWindowExportsAndRefusesWhatItRefuses) {
    QTemporaryDir folder;
    const auto path = [&](const QString& name) { return folder.filePath(name); };
    const auto bytesOf = [&](const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    };
    SymbolSet set;
    set.glyph(65)[9] = 1;
    ASSERT_TRUE(platform::writeFileWhole(path("set.rlm"), saveSymbolSet(set)));
    ASSERT_TRUE(platform::writeFileWhole(path("bad.rlm"), Bytes(10, 0xFE)));
    const auto run = [&](const QStringList& arguments) {
        return runProgram(RUNELOOM_PROGRAM, arguments, folder.path());
    };

    const auto result = run({"export", "set.rlm", "--basic", "cli.bas", "--dsk", "cli.dsk"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    platform::ScriptedDesktop desktop;
    MainWindow window(desktop, folder.path());
    desktop.fileAnswers = {path("set.rlm"), path("win.bas"), path("win.dsk")};
    for (const char* item : {"m02", "m08", "m09"})
        window.findChild<QAction*>(item)->trigger();
    EXPECT_EQ(bytesOf("cli.bas"), bytesOf("win.bas"));
    EXPECT_EQ(bytesOf("cli.dsk"), bytesOf("win.dsk"));

    const auto refused = run({"export", "bad.rlm", "--basic", "out.bas"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("not a Runeloom symbol set")) << refused.err.toStdString();
    EXPECT_EQ(run({"export", "set.rlm", "--basic"}).status, 2);
    EXPECT_TRUE(bytesOf("out.bas").empty());
    const auto help = run({"export", "--help"});
    EXPECT_TRUE(help.out.contains("--basic") && help.out.contains("--dsk"));
}

TEST(CommandLine, RefusesAnOutputOntoTheSetOrOntoAnotherOutput) {
    QTemporaryDir folder;
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("set.rlm"), saveSymbolSet(SymbolSet{})));
    platform::testing::expectOutputsOntoOneFileRefused(RUNELOOM_PROGRAM, folder.path(),
                                                       {"export", "set.rlm"}, {"--basic", "--dsk"});
}

// "--c game.c" is the C file, its declarations in game.h beside it, and the same-file check
// sees those two names: a header another output names is refused before anything is written.
TEST(CommandLine, ACNameEndingInDotCIsTheCFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("set.rlm"), saveSymbolSet(SymbolSet{})));
    const auto run = [&](const QStringList& arguments) {
        return runProgram(RUNELOOM_PROGRAM, arguments, folder.path());
    };
    const auto result = run({"export", "set.rlm", "--c", "game.c"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(platform::testing::folderEntries(folder.path()),
              (QStringList{"game.c", "game.h", "set.rlm"}));
    const auto header = platform::readFileStart(folder.filePath("game.h"), 1 << 20);
    ASSERT_TRUE(header);
    EXPECT_EQ(std::string(header->begin(), header->begin() + 15), "#ifndef GAME_H\n");

    const auto clash = run({"export", "set.rlm", "--basic", "out.h", "--c", "out.c"});
    EXPECT_EQ(clash.status, 2);
    EXPECT_TRUE(clash.err.contains("name the same file")) << clash.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("out.h")));
}

// The characters --first to --last, 8 row bytes each, through pasmo, z80asm and sdcc; a range
// outside the set is refused, and so is a C pair whose header is another output.
TEST(CommandLine, SourcesBuildIntoTheRowBytesOfTheRange) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    QTemporaryDir folder;
    SymbolSet set;
    set.glyph(65)[9] = 1;  // row 1 of 'A': &40
    set.glyph(66)[63] = 1; // row 7 of 'B': &01
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("set.rlm"), saveSymbolSet(set)));
    const auto run = [&](const QStringList& arguments) {
        return runProgram(RUNELOOM_PROGRAM, arguments, folder.path());
    };
    const auto result = run(
        {"export", "set.rlm", "--first", "64", "--last", "66", "--asm", "abc.asm", "--c", "abc"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    Bytes expected(3 * 8, 0);
    expected[8 + 1] = 0x40;
    expected[16 + 7] = 0x01;
    cpc::testing::expectSourcesBuildInto(folder.path(), "abc.asm", "abc", expected);

    for (const QStringList& range :
         {QStringList{"--first", "32"}, QStringList{"--last", "256"},
          QStringList{"--first", "70", "--last", "69"}, QStringList{"--first", "x"}})
        EXPECT_EQ(run(QStringList{"export", "set.rlm", "--asm", "r.asm"} + range).status, 2)
            << range.join(' ').toStdString();
    const auto clash = run({"export", "set.rlm", "--basic", "abc.h", "--c", "abc"});
    EXPECT_EQ(clash.status, 2);
    EXPECT_TRUE(clash.err.contains("name the same file")) << clash.err.toStdString();
}

// A font packed: its sources build into the packed rows, which the exported routine unpacks on
// a Z80 into the raw sources' rows.
TEST(CommandLine, PackedFontBuildsAndUnpacksOnAZ80) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    QTemporaryDir folder;
    SymbolSet set;
    for (int code = First_Code; code <= Last_Code; ++code)
        set.glyph(code)[code % 64] = 1;
    ASSERT_TRUE(platform::writeFileWhole(folder.filePath("set.rlm"), saveSymbolSet(set)));
    const auto run = [&](const QStringList& arguments) {
        return runProgram(RUNELOOM_PROGRAM, arguments, folder.path());
    };
    ASSERT_EQ(run({"export", "set.rlm", "--asm", "raw.asm"}).status, 0);
    const auto result = run({"export", "set.rlm", "--zx0", "--asm", "font.asm", "--c", "font",
                             "--decoder", "unpack.asm"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const Bytes raw = cpc::testing::assembled(folder.path(), "raw.asm").pasmo;
    ASSERT_FALSE(raw.empty());
    cpc::testing::expectPackedSources(folder.path(), "font.asm", "font", raw);

    const Bytes packed = cpc::zx0Pack(raw);
    const Bytes routine = cpc::testing::fileBytes(folder.filePath("unpack.asm"));
    const auto unpacked = cpc::testing::unpackOnZ80(
        cpc::testing::routineBytes(std::string(routine.begin(), routine.end())), packed,
        raw.size());
    EXPECT_TRUE(unpacked.returned);
    EXPECT_EQ(unpacked.bytes, raw);

    // The routine is checked as the outputs are, and is never enough alone.
    const Bytes setFile = cpc::testing::fileBytes(folder.filePath("set.rlm"));
    for (const QStringList& refused : {QStringList{"--asm", "same.asm", "--decoder", "same.asm"},
                                       QStringList{"--asm", "other.asm", "--decoder", "set.rlm"},
                                       QStringList{"--decoder", "alone.asm"}})
        EXPECT_EQ(run(QStringList{"export", "set.rlm"} + refused).status, 2)
            << refused.join(' ').toStdString();
    EXPECT_EQ(cpc::testing::fileBytes(folder.filePath("set.rlm")), setFile);
    for (const char* unwritten : {"same.asm", "other.asm", "alone.asm"})
        EXPECT_FALSE(QFile::exists(folder.filePath(unwritten))) << unwritten;
}

} // namespace
} // namespace rune::ui
