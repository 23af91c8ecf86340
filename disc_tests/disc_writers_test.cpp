// Two programs putting files on one disc image at once, as a build's parallel exports do.
#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "runeloom/model/symbol_file.h"
#include "shared/model/palette_file.h"
#include "shared/tests/cpm_plus_disc.h"
#include "shared/tests/records_on_disc.h"
#include "shared/tests/shell_output.h"

#include <QDate>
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

// A disc CP/M Plus stamps, as cpmtools' CP/M 3 listing shows it: the file already there keeps its
// stamps, each file a program writes gets today's creation and update stamps, the label and the
// stamps' entries stay where they are.
TEST_F(DiscWriters, FilesOnAStampedDiscAreListedWithTheirStamps) {
    DataDisc disc = testing::cpmPlusDisc(testing::Create_Stamps | testing::Update_Stamps);
    ASSERT_FALSE(writeFile(disc, *amsdosName("KEEP.BIN"), Bytes(3000, 1), {17000, 13, 45}));
    ASSERT_FALSE(ui::saveDiscImage(path("game.dsk"), disc));
    const QString before = QDate::currentDate().toString("MM/dd/yy");
    for (const auto& [program, input] :
         {std::pair{HUEFOLD_PROGRAM, "pens.col"}, std::pair{RUNELOOM_PROGRAM, "set.rlm"}}) {
        const auto run = platform::testing::runProgram(
            program, {"export", input, "--dsk", "game.dsk"}, folder.path());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    const QString after = QDate::currentDate().toString("MM/dd/yy");

    const std::string listing = cpc::testing::shellOutput("cpmls -f cpcdata -T dsk -F " + image());
    const auto line = [&](const std::string& name) {
        const auto at = listing.find(name);
        return at == std::string::npos
                   ? QString()
                   : QString::fromStdString(listing.substr(at, listing.find('\n', at) - at));
    };
    EXPECT_TRUE(line("KEEP     BIN").endsWith("07/17/24 13:45  07/17/24 13:45")) << listing;
    for (const char* name : {"PALETTE  BAS", "SYMBOLS  BAS"}) {
        const QStringList words = line(name).split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 4) << name << " in\n" << listing;
        for (const QString& date : {words[words.size() - 4], words[words.size() - 2]})
            EXPECT_TRUE(date == before || date == after) << name << " in\n" << listing;
    }
    EXPECT_NE(listing.find("Files Found =    3"), std::string::npos) << listing;

    const auto loaded = ui::loadDiscImage(path("game.dsk"));
    ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded));
    DataDisc written = std::get<DataDisc>(loaded);
    EXPECT_TRUE(std::ranges::equal(testing::entryOf(written, 0), testing::entryOf(disc, 0)));
    for (int index = 3; index < Directory_Entries; index += 4)
        EXPECT_EQ(testing::entryOf(written, index)[0], 0x21) << index;
}

} // namespace
} // namespace cpc::disc
