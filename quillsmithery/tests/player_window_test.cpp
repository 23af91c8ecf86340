#include "editor_fixture.h"
#include "platform/file_io.h"
#include "player_machine.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/ui/player_command.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace quill::ui {
namespace {

using namespace quill::testing;

// walk: sprites 1..8, two frames of 2 x 2 sprites; hop: sprites 9..11, back and forth.
class PlayerWindow : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        for (int sprite = 1; sprite <= 11; ++sprite)
            for (int p = 0; p < Sprite_Pixels; ++p)
                bank[sprite][p] = Pen((sprite * 5 + p / 7) % Pen::Count);
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, palette)));
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk.anim"),
                                             std::string_view("walk 1 2x2 loop 8,12\n"
                                                              "hop 9 1x1 pingpong 3,4,5\n")));
        for (std::size_t i = 0; i < background.size(); ++i)
            background[i] = std::uint8_t(i * 31 + i / 80);
        ASSERT_TRUE(platform::writeFileWhole(path("back.scr"), background));
        desktop.fileAnswers = {path("art.sbk")};
        trigger("m02");
    }
    // The next player dialog: the animation it offers first, then answered.
    void answerPlayerDialog(QString* offered, const QString& animation, const QString& back,
                            bool accept = true) {
        QTimer::singleShot(0, &window, [=, this] {
            auto* dialog = window.findChild<PlayerDialog*>("playerDialog");
            ASSERT_NE(dialog, nullptr);
            auto* animations = dialog->findChild<QComboBox*>("playerAnimation");
            *offered = animations->currentText();
            animations->setCurrentText(animation);
            dialog->findChild<QLineEdit*>("playerBackground")->setText(back);
            accept ? dialog->accept() : dialog->reject();
        });
    }

    SpriteBank bank{};
    Palette palette = cpc::Default_Inks;
    PlayerScreen background{};
};

TEST_F(PlayerWindow, WritesTheSnapshotOfTheChosenAnimationAndOpensItInTheEmulator) {
    clickThumbnail(9); // sprite 10, in hop's frames
    QString offered;
    answerPlayerDialog(&offered, "hop", path("back.scr"));
    desktop.fileAnswers = {path("try.sna")};
    desktop.programSuffixes = {"sna"};
    desktop.yesNoAnswers = {true};
    trigger("tryOnCpc");
    EXPECT_EQ(offered, "hop");
    ASSERT_EQ(desktop.openedInPrograms, QStringList{path("try.sna")});

    CpcMachine cpc;
    startFromSnapshot(cpc, platform::readFileStart(path("try.sna"), 1 << 20).value());
    PlayerRun played(cpc);
    played.runTo(4);
    const Animation hop{"hop", 9, {1, 1}, Playback::BackAndForth, {3, 4, 5}};
    EXPECT_EQ(cpc.shownPens(),
              composed(pensOfScreen(background), bank, hop, frameShownAt(hop, 3), {38, 92}));
}

TEST_F(PlayerWindow, WithoutAProgramForSnapshotsItSaysWhereTheSnapshotIs) {
    QString offered;
    answerPlayerDialog(&offered, "walk", {});
    desktop.fileAnswers = {path("try.sna")};
    trigger("tryOnCpc");
    EXPECT_EQ(offered, "walk");
    EXPECT_TRUE(QFile::exists(path("try.sna")));
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_TRUE(desktop.messages.back().text.contains(QDir::toNativeSeparators(path("try.sna"))));
    EXPECT_TRUE(desktop.openedInPrograms.isEmpty());
}

TEST_F(PlayerWindow, ABackgroundOfAnotherModeIsRefusedAndNothingWritten) {
    ASSERT_TRUE(
        platform::writeFileWhole(path("back.bas"), std::string_view("10 MODE 1:INK 0,1\r\n")));
    QString offered;
    answerPlayerDialog(&offered, "walk", path("back.scr"));
    desktop.fileAnswers = {path("try.sna")};
    trigger("tryOnCpc");
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(desktop.messages.back().text.contains("mode 0"));
    EXPECT_TRUE(desktop.saveDialogs.empty());
    EXPECT_FALSE(QFile::exists(path("try.sna")));
}

} // namespace
} // namespace quill::ui
