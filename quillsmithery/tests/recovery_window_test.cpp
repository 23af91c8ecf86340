#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/recovery.h"
#include "platform/tests/waiting_fifo.h"
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/bank_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <sys/stat.h>

namespace quill::ui {
namespace {

// The child below is this test program run again with these set: the data folder to share and
// the bank it opens.
const char* const Data_Variable = "QUILL_RECOVERY_DATA";
const char* const Bank_Variable = "QUILL_RECOVERY_BANK";

// A bank of sprite 1 in pens 1 and 2, its animation of sprites 1 and 2 beside it.
QString writeBankWithAnimation(const QString& name) {
    SpriteBank bank{};
    for (std::size_t p = 0; p < Sprite_Pixels; ++p)
        bank[1][p] = Pen(1 + p % 2);
    EXPECT_TRUE(platform::writeFileWhole(name, saveSpriteBank(bank, cpc::Default_Inks)));
    EXPECT_TRUE(
        platform::writeFileWhole(name + ".anim", std::string_view("walk 1 2x1 loop 8,8\n")));
    return name;
}

std::vector<std::uint8_t> bankBytes(const EditorWindow& window) {
    return saveSpriteBank(window.model().spriteBank(), window.model().palette());
}

// Opens the bank, clears two cells of sprite 1 in one stroke (the right button's pen 0): its
// first step, copied at once. It then writes what the bank is beside it (.expected) and waits to
// be killed.
TEST(EditorRecoveryChild, DISABLED_ChangesThenWaitsToBeKilled) {
    qputenv("XDG_DATA_HOME", qgetenv(Data_Variable));
    const QString bank = QString::fromLocal8Bit(qgetenv(Bank_Variable));
    platform::ScriptedDesktop desktop;
    EditorWindow window(desktop);
    window.show();
    desktop.fileAnswers = {bank};
    window.findChild<QAction*>("m02")->trigger();
    auto* grid = window.findChild<SpriteGrid*>("zn");
    const auto at = [grid](int cell) { return grid->figureCellRect(cell).center(); };
    QTest::mousePress(grid, Qt::RightButton, {}, at(0));
    QMouseEvent move(QEvent::MouseMove, at(9), grid->mapToGlobal(at(9)), Qt::NoButton,
                     Qt::RightButton, {});
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::RightButton, {}, at(9));
    ASSERT_TRUE(platform::writeFileWhole(bank + ".expected", bankBytes(window)));
    ASSERT_TRUE(window.windowTitle().endsWith("*"));
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        QTest::qWait(1000);
}

class EditorRecovery : public EditorFixture {
protected:
    void SetUp() override {
        QDir(platform::recoveryFolder()).removeRecursively();
        EditorFixture::SetUp();
    }
    void TearDown() override { QDir(platform::recoveryFolder()).removeRecursively(); }
    static QStringList copiesLeft() {
        return QDir(platform::recoveryFolder()).entryList({"*.recovery"}, QDir::Files);
    }
};

// The editor of another run changes a bank and is killed (SIGKILL, nothing of it runs after):
// this one offers its copy, and Récupérer brings back the bank as it was, byte for byte, with
// its animation, as changes of that file that a save writes there.
TEST_F(EditorRecovery, KilledEditorsWorkIsRecoveredWholeAndSavedToItsFile) {
    const QString bank = writeBankWithAnimation(path("forest.sbk"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(Data_Variable, qEnvironmentVariable("XDG_DATA_HOME"));
    environment.insert(Bank_Variable, bank);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=EditorRecoveryChild.*", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted());
    while (!child.readAllStandardOutput().contains("ready"))
        ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(copiesLeft().size(), 1);

    desktop.choiceAnswers = {0};
    window.offerRecovery();
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_EQ(desktop.questions[0].title, "Récupération");
    EXPECT_TRUE(desktop.questions[0].text.contains("« " + bank + " »"));
    const auto expected = platform::readFileStart(bank + ".expected", Bank_File_Size + 1);
    ASSERT_TRUE(expected);
    EXPECT_EQ(bankBytes(window), *expected);
    EXPECT_EQ(writeAnimationFile(window.model().animations()), "walk 1 2x1 loop 8,8\n");
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
    EXPECT_EQ(copiesLeft().size(), 1) << "kept until the work is saved";

    trigger("saveInPlace");
    EXPECT_EQ(platform::readFileStart(bank, Bank_File_Size + 1), expected);
    EXPECT_FALSE(window.windowTitle().endsWith("*"));
    EXPECT_TRUE(copiesLeft().isEmpty());
}

// A copy carries the animation file's lines that were not taken (a comment, a line passed over)
// as a save writes them, and a copy of them recovered is saved with them.
TEST_F(EditorRecovery, CopiesKeepTheAnimationFilesLinesNotTaken) {
    const std::string text = "# forest\r\nwalk 1 2x1 loop 8,8 # hero\r\nrun 9 1x1 LOOP 4,4\r\n";
    const QString bank = writeBankWithAnimation(path("forest.sbk"));
    ASSERT_TRUE(platform::writeFileWhole(bank + ".anim", text));
    desktop.fileAnswers = {bank};
    trigger("m02");
    stroke({0, 1});
    ASSERT_EQ(copiesLeft().size(), 1);
    const QString copy = QDir(platform::recoveryFolder()).filePath(copiesLeft().front());
    const auto bytes = platform::readFileStart(copy, platform::Recovery_Copy_Limit);
    ASSERT_TRUE(bytes);
    const auto decoded = platform::decodeRecoveryCopy(*bytes);
    ASSERT_TRUE(decoded.copy);
    ASSERT_EQ(decoded.copy->parts.size(), 2u);
    EXPECT_EQ(decoded.copy->parts[1], std::vector<std::uint8_t>(text.begin(), text.end()));

    // The same copy, left by an editor gone, recovered over a bank whose file lost its lines.
    ASSERT_TRUE(QFile::copy(copy, QDir(platform::recoveryFolder()).filePath("gone.recovery")));
    ASSERT_TRUE(QFile::remove(bank + ".anim"));
    desktop.choiceAnswers = {0};
    window.offerRecovery();
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_EQ(desktop.questions[0].title, "Récupération");
    EXPECT_TRUE(desktop.questions[0].text.contains("« " + bank + " »"));
    trigger("saveInPlace");
    const auto saved = platform::readFileStart(bank + ".anim", 1 << 10);
    EXPECT_EQ(saved, std::optional(std::vector<std::uint8_t>(text.begin(), text.end())));
}

// Ctrl+S where a FIFO no program reads stands gives a message at once, the work kept unsaved: a
// bank whose animations were replaced by a FIFO, and a recovered copy of a "bank" that is one.
TEST_F(EditorRecovery, SavingIntoAFifoNoProgramReadsIsRefusedAtOnce) {
    const QString bank = writeBankWithAnimation(path("forest.sbk"));
    const QString fifoBank = path("fifo.sbk");
    const struct {
        QString fifo;
        const char* message;
    } cases[] = {
        {bank + ".anim", "Les animations n'ont pas été enregistrées"},
        {fifoBank, "La banque n'a pas été enregistrée"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        desktop.messages.clear();
        if (c.fifo == fifoBank) {
            const auto bytes = platform::readFileStart(bank, Bank_File_Size + 1);
            ASSERT_TRUE(bytes);
            ASSERT_EQ(::mkfifo(QFile::encodeName(fifoBank).constData(), 0600), 0);
            QDir().mkpath(platform::recoveryFolder());
            ASSERT_TRUE(platform::writeFileWhole(
                platform::recoveryFolder() + "/left.recovery",
                platform::encodeRecoveryCopy(
                    {fifoBank, QDateTime::currentDateTimeUtc().addSecs(60), {*bytes}})));
            desktop.choiceAnswers = {0};
            window.offerRecovery();
        } else {
            desktop.fileAnswers = {bank};
            trigger("m02");
            stroke({0, 1});
            ASSERT_TRUE(QFile::remove(c.fifo));
            ASSERT_EQ(::mkfifo(QFile::encodeName(c.fifo).constData(), 0600), 0);
        }
        ASSERT_TRUE(window.windowTitle().endsWith("*"));
        EXPECT_TRUE(
            platform::testing::returnsWithoutAReader(c.fifo, [&] { trigger("saveInPlace"); }));
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_TRUE(desktop.messages[0].text.startsWith(c.message));
        EXPECT_TRUE(desktop.messages[0].text.endsWith("Not a regular file"));
        EXPECT_TRUE(window.windowTitle().endsWith("*"));
    }
}

// New, after "don't save", sets the work aside: its copy goes with it.
TEST_F(EditorRecovery, CopyGoesWithWorkSetAside) {
    stroke({0, 1});
    ASSERT_EQ(copiesLeft().size(), 1);
    desktop.saveChoices = {platform::SaveChoice::Discard};
    trigger("m01");
    EXPECT_TRUE(copiesLeft().isEmpty());
}

} // namespace
} // namespace quill::ui
