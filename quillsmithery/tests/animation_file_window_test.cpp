#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/tests/waiting_fifo.h"
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/bank_file.h"

#include <QFileInfo>
#include <QPushButton>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace quill::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

// hero.sbk, opened with the .anim file beside it, and the animation window open for the edits.
class AnimationFileSave : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        trigger("m26");
    }
    QString bankPath() const { return path("hero.sbk"); }
    QString animationPath() const { return path("hero.sbk.anim"); }
    // The bank opened; `write` puts its .anim file there first, in the place of the last one.
    void openBank(const std::function<void()>& write) {
        ASSERT_TRUE(platform::writeFileWhole(bankPath(), saveSpriteBank({}, cpc::Default_Inks)));
        QFile::remove(animationPath());
        write();
        desktop.messages.clear();
        desktop.saveChoices = {platform::SaveChoice::Discard};
        desktop.fileAnswers = {bankPath()};
        trigger("m02");
    }
    void openBank(const std::string& animations) {
        openBank([&] { ASSERT_TRUE(platform::writeFileWhole(animationPath(), animations)); });
    }
    void click(const char* button) {
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    void save() { trigger("saveInPlace"); } // Ctrl+S
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(name, 4 << 20).value_or(Bytes{});
    }
    static Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
    bool unsaved() const { return window.windowTitle().endsWith("*"); }
};

// What the reader did not take (comments, blank lines, lines passed over, the lines past what it
// read before) is written back by a save as it was, in its place; what the window changes is
// written in its own line.
TEST_F(AnimationFileSave, ASaveWritesBackTheLinesItDidNotTake) {
    std::string longFile;
    while (longFile.size() < 20 * 1024)
        longFile += "# a comment to fill the file past its first 16 KB\n";
    longFile += "jump 20 1x1 loop 5\n";
    const struct {
        const char* what;
        std::string file;
        std::function<void()> edit;
        std::string saved;
    } cases[] = {
        {"a sprite painted",
         "\xEF\xBB\xBF# heroes\r\nwalk 1 2x2 loop 8,8 # two\r\nrun 9 1x1 LOOP 4,4\r\n\r\n",
         [&] {
             stroke({0, 1});
         },
         "\xEF\xBB\xBF# heroes\r\nwalk 1 2x2 loop 8,8 # two\r\nrun 9 1x1 LOOP 4,4\r\n\r\n"},
        {"every line passed over", "run 9 1x1 LOOP 4,4\n", [&] { stroke({0}); },
         "run 9 1x1 LOOP 4,4\n"},
        {"past 16 KB", longFile, [&] { stroke({0}); }, longFile},
        {"renamed", "# hero\nwalk 1 1x1 loop 4 # w\nbad!\n",
         [&] {
             desktop.namesAnswers.push_back({"stroll"});
             click("renameAnimation");
         },
         "# hero\nstroll 1 1x1 loop 4 # w\nbad!\n"},
        {"deleted", "# a\nwalk 1 1x1 loop 4\nbad!\n", [&] { click("deleteAnimation"); },
         "# a\nbad!\n"},
        {"added", "walk 1 1x1 loop 4\r\n# end",
         [&] {
             desktop.namesAnswers.push_back({"jump"});
             click("addAnimation");
         },
         "walk 1 1x1 loop 4\r\n# end\r\njump 1 1x1 loop 10\r\n"},
    };
    for (const auto& c : cases) {
        openBank(c.file);
        c.edit();
        ASSERT_TRUE(unsaved()) << c.what;
        save();
        EXPECT_FALSE(unsaved()) << c.what;
        EXPECT_EQ(bytesOf(animationPath()), bytesOf(c.saved)) << c.what;
    }
}

// A file that could not be read at the opening (a FIFO, one over the limit) is said to stay as it
// is, and does: a save writes the bank and leaves it, and one that would write animations there
// is refused whole.
TEST_F(AnimationFileSave, ASaveLeavesAFileItCouldNotRead) {
    const std::string tooLong(Animation_File_Limit + 1, '#');
    const struct {
        const char* what;
        std::function<void()> write;
        std::function<void()> expectUnchanged;
    } cases[] = {
        {"a FIFO",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(animationPath()).constData(), 0600), 0); },
         [&] {
             EXPECT_TRUE(QFileInfo::exists(animationPath()));
             EXPECT_FALSE(QFileInfo(animationPath()).isFile());
         }},
        {"over the limit", [&] { ASSERT_TRUE(platform::writeFileWhole(animationPath(), tooLong)); },
         [&] { EXPECT_EQ(bytesOf(animationPath()), bytesOf(tooLong)); }},
    };
    for (const auto& c : cases) {
        openBank(c.write);
        ASSERT_EQ(desktop.messages.size(), 1u) << c.what;
        EXPECT_TRUE(desktop.messages[0].text.contains("laissera ce fichier tel qu'il est"))
            << desktop.messages[0].text.toStdString();
        stroke({0});
        save();
        EXPECT_FALSE(unsaved()) << c.what;
        const Bytes saved = saveSpriteBank(window.model().spriteBank(), window.model().palette());
        EXPECT_EQ(bytesOf(bankPath()), saved) << c.what;
        c.expectUnchanged();

        desktop.messages.clear();
        desktop.namesAnswers.push_back({"walk"});
        click("addAnimation");
        save();
        ASSERT_EQ(desktop.messages.size(), 1u) << c.what;
        EXPECT_TRUE(desktop.messages[0].text.startsWith(
            "Les animations n'ont pas été enregistrées, ni la banque."))
            << desktop.messages[0].text.toStdString();
        EXPECT_TRUE(unsaved()) << c.what;
        c.expectUnchanged();
    }
}

// Both files are checked before either is written: an animation file that a FIFO has replaced
// since the opening is refused at once, read by a program or not, and the bank keeps its bytes.
TEST_F(AnimationFileSave, ASaveChecksBothFilesBeforeWritingEither) {
    for (const bool read : {false, true}) {
        openBank("walk 1 2x2 loop 8,8\n");
        const Bytes bank = bytesOf(bankPath());
        stroke({0});
        ASSERT_TRUE(QFile::remove(animationPath()));
        const QByteArray fifo = QFile::encodeName(animationPath());
        ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
        const int reader = read ? ::open(fifo.constData(), O_RDONLY | O_NONBLOCK) : -1;
        desktop.messages.clear();
        EXPECT_TRUE(platform::testing::returnsWithoutAReader(animationPath(), [&] { save(); }));
        ASSERT_EQ(desktop.messages.size(), 1u);
        const QString text = desktop.messages[0].text;
        EXPECT_TRUE(text.startsWith("Les animations n'ont pas été enregistrées, ni la banque."))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("Not a regular file")) << text.toStdString();
        EXPECT_EQ(bytesOf(bankPath()), bank);
        EXPECT_TRUE(unsaved());
        if (read) {
            char taken = 0;
            EXPECT_LE(::read(reader, &taken, 1), 0) << "nothing written into the FIFO";
            ::close(reader);
        }
    }
}

} // namespace
} // namespace quill::ui
