// Two programs putting files on one disc image at once, as a build's parallel exports do.
#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "runeloom/model/symbol_file.h"
#include "shared/model/palette_file.h"
#include "shared/tests/records_on_disc.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cpc::disc {
namespace {

using Bytes = std::vector<std::uint8_t>;

class DiscWriters : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::writeFileWhole(path("set.rlm"), rune::saveSymbolSet({})));
        ASSERT_TRUE(platform::writeFileWhole(path("pens.col"), savePaletteFile(Default_Inks)));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    std::string image() const { return path("game.dsk").toStdString(); }

    // A program started as a build script starts it, left running.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(folder.path());
        process->start(program, arguments);
        return process;
    }

    QTemporaryDir folder;
};

TEST_F(DiscWriters, TwoExportsAtOnceBothLand) {
    for (int round = 0; round < 50; ++round) {
        QFile::remove(path("game.dsk"));
        // Round by round, the image is new for both, or already holds the other's file.
        if (round % 2) {
            ASSERT_FALSE(ui::saveDiscImage(path("game.dsk"), DataDisc::blank()));
        }
        const auto symbols = start(RUNELOOM_PROGRAM, {"export", "set.rlm", "--dsk", "game.dsk"});
        const auto palette = start(HUEFOLD_PROGRAM, {"export", "pens.col", "--dsk", "game.dsk"});
        for (QProcess* process : {symbols.get(), palette.get()}) {
            ASSERT_TRUE(process->waitForFinished(30000));
            ASSERT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        }
        EXPECT_FALSE(testing::recordsOnDisc(image(), "SYMBOLS.BAS").empty()) << "round " << round;
        EXPECT_FALSE(testing::recordsOnDisc(image(), "PALETTE.BAS").empty()) << "round " << round;
        if (HasFailure()) return;
    }
}

// AMSDOS refuses to replace a read-only file; a script gets the same answer, with the disc as it
// was.
TEST_F(DiscWriters, ReadOnlyFileOnTheDiscIsKept) {
    const auto run = [&] {
        return platform::testing::runProgram(
            HUEFOLD_PROGRAM, {"export", "pens.col", "--dsk", "game.dsk"}, folder.path());
    };
    ASSERT_EQ(run().status, 0);
    testing::markReadOnly(image(), "PALETTE.BAS");
    const Bytes before = platform::readFileStart(path("game.dsk"), 1 << 20).value();
    const auto refused = run();
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("Read-only on the disc: PALETTE.BAS."))
        << refused.err.toStdString();
    EXPECT_EQ(platform::readFileStart(path("game.dsk"), 1 << 20).value(), before);
}

} // namespace
} // namespace cpc::disc
