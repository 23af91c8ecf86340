#include "editor_fixture.h"
#include "platform/file_io.h"
#include "player_machine.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/ui/player_command.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/records_on_disc.h"
#include "shared/ui/disc_files.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace quill::ui {
namespace {

using namespace quill::testing;
using Bytes = std::vector<std::uint8_t>;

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
    // The next player dialog: the animation it offers first, then answered; `output` names the
    // output's button pressed, none leaving the one offered.
    void answerPlayerDialog(QString* offered, const QString& animation, const QString& back,
                            bool accept = true, const char* output = nullptr) {
        QTimer::singleShot(0, &window, [=, this] {
            auto* dialog = window.findChild<PlayerDialog*>("playerDialog");
            ASSERT_NE(dialog, nullptr);
            auto* animations = dialog->findChild<QComboBox*>("playerAnimation");
            *offered = animations->currentText();
            animations->setCurrentText(animation);
            dialog->findChild<QLineEdit*>("playerBackground")->setText(back);
            const auto* snapshot = dialog->findChild<QRadioButton*>("playerToSnapshot");
            offeredSnapshot = snapshot && snapshot->isChecked();
            auto* chosen = output ? dialog->findChild<QRadioButton*>(output) : nullptr;
            if (output && !chosen) {
                ADD_FAILURE() << "no button " << output;
                dialog->reject();
                return;
            }
            if (chosen) chosen->click();
            accept ? dialog->accept() : dialog->reject();
        });
    }
    // The player of walk on the background put on disc image `disc` under the names typed
    // (none: those offered).
    void putOnDisc(const QString& disc, std::optional<QStringList> names = {}) {
        QString offered;
        answerPlayerDialog(&offered, "walk", path("back.scr"), true, "playerToDisc");
        desktop.fileAnswers = {disc};
        if (names) desktop.namesAnswers = {*names};
        trigger("tryOnCpc");
    }
    // The player the window makes of walk on the background.
    PlayerProgram walkOnBackground() {
        const SpriteEditor& editor = window.model();
        const auto program =
            playerProgram(editor.spriteBank(), editor.palette(),
                          {playedFrom(editor.animations(), 0), background, std::nullopt});
        return std::get<PlayerProgram>(program);
    }
    Bytes onDisc(const QString& disc, std::string_view name) {
        return cpc::disc::testing::recordsOnDisc(disc.toStdString(), name);
    }
    Bytes fileBytes(const QString& name) {
        return platform::readFileStart(name, 1 << 20).value_or(Bytes{});
    }

    SpriteBank bank{};
    Palette palette = cpc::Default_Inks;
    PlayerScreen background{};
    bool offeredSnapshot = false;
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

// The disc keeps its other files; the listing loads the binary under its own name, and the
// binary's header loads it where the player wants it.
TEST_F(PlayerWindow, PutsThePlayerOnADiscAndSaysHowToStartIt) {
    ASSERT_FALSE(cpc::ui::putOnDisc(path("game.dsk"),
                                    {{"SPRITE.BIN", cpc::disc::asciiFile("kept\r\n")}},
                                    platform::Language::French));
    putOnDisc(path("game.dsk"));
    EXPECT_TRUE(offeredSnapshot);
    ASSERT_EQ(desktop.saveDialogs.size(), 1u);
    EXPECT_EQ(desktop.saveDialogs[0].presetName, "*.dsk");
    EXPECT_FALSE(desktop.saveDialogs[0].confirmOverwrite); // the image is added to
    ASSERT_EQ(desktop.namesDialogs.size(), 1u);
    EXPECT_EQ(desktop.namesDialogs[0].names, QStringList({"PLAY.BIN", "PLAY.BAS"}));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Essayer sur le CPC");
    EXPECT_EQ(desktop.messages[0].text,
              QString("Disquette écrite : PLAY.BAS, PLAY.BIN.\n\nLa disquette %1 est prête : "
                      "insérez-la dans le lecteur A d'un CPC 464, 664 ou 6128 ou d'un émulateur, "
                      "puis tapez RUN\"PLAY\".")
                  .arg(QDir::toNativeSeparators(path("game.dsk"))));

    const PlayerProgram program = walkOnBackground();
    const std::string listing = cpc::disc::asciiText(onDisc(path("game.dsk"), "PLAY.BAS"));
    EXPECT_NE(listing.find(":LOAD\"PLAY.BIN\":"), std::string::npos) << listing;
    EXPECT_EQ(listing,
              cpc::disc::asciiText(playerDiscFiles(program, Player_Disc_Names)[0].contents));
    const Bytes binary = onDisc(path("game.dsk"), "PLAY.BIN");
    ASSERT_GE(binary.size(), cpc::Amsdos_Header_Size);
    EXPECT_EQ(std::string(binary.begin() + 1, binary.begin() + 12), "PLAY    BIN");
    const auto header = cpc::readAmsdosHeader(binary);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->type, cpc::Amsdos_Binary);
    EXPECT_EQ(header->loadAddress, Player_Background_Address);
    EXPECT_EQ(header->length, program.bytes.size());
    EXPECT_EQ(cpc::disc::fileData(binary), program.bytes);
    EXPECT_EQ(cpc::disc::asciiText(onDisc(path("game.dsk"), "SPRITE.BIN")), "kept\r\n");
    EXPECT_FALSE(QFile::exists(path("art.sna")));
    EXPECT_TRUE(desktop.openedInPrograms.isEmpty());
}

// The names typed are the files', the listing's LOAD and RUN's; they are offered again for the
// bank, apart from the names of its own disc export.
TEST_F(PlayerWindow, ThePlayersNamesOnTheDiscAreThoseTypedAndOfferedAgain) {
    struct Case {
        QStringList typed;
        const char *binary, *header, *listing, *run;
    };
    const std::vector<Case> cases{
        {{"hero.bin", "Hero.bas"}, "HERO.BIN", "HERO    BIN", "HERO.BAS", "RUN\"HERO\""},
        // RUN"HERO" would find the binary HERO first.
        {{"HERO", "HERO.BAS"}, "HERO", "HERO       ", "HERO.BAS", "RUN\"HERO.BAS\""},
        {{"GO.BIN", "START.LST"}, "GO.BIN", "GO      BIN", "START.LST", "RUN\"START.LST\""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const QString disc = path(QString("disc%1.dsk").arg(i));
        putOnDisc(disc, c.typed);
        ASSERT_FALSE(desktop.messages.empty());
        EXPECT_TRUE(desktop.messages.back().text.endsWith(QString("tapez %1.").arg(c.run)))
            << desktop.messages.back().text.toStdString();
        const std::string listing = cpc::disc::asciiText(onDisc(disc, c.listing));
        EXPECT_NE(listing.find(std::string(":LOAD\"") + c.binary + "\":"), std::string::npos)
            << listing;
        const Bytes binary = onDisc(disc, c.binary);
        ASSERT_GE(binary.size(), cpc::Amsdos_Header_Size);
        EXPECT_EQ(std::string(binary.begin() + 1, binary.begin() + 12), c.header);
        EXPECT_EQ(cpc::disc::fileData(binary), walkOnBackground().bytes);
    }

    putOnDisc(path("again.dsk"));
    EXPECT_EQ(desktop.namesDialogs.back().names, QStringList({"GO.BIN", "START.LST"}));
    EXPECT_EQ(onDisc(path("again.dsk"), "GO.BIN"), onDisc(path("disc2.dsk"), "GO.BIN"));
    desktop.fileAnswers = {path("bank.dsk")};
    trigger("m09");
    EXPECT_EQ(desktop.namesDialogs.back().names,
              QStringList({"SPRITE.BIN", "SPRITES.BAS", "SPRPAL.BAS"}));
}

// Whichever step is cancelled, and when every file of the same name is kept, the image is as it
// was; a new one is not made.
TEST_F(PlayerWindow, CancellingTheDiscAtAnyStepWritesNothing) {
    putOnDisc(path("game.dsk"));
    const Bytes before = fileBytes(path("game.dsk"));
    ASSERT_FALSE(before.empty());
    const std::size_t told = desktop.messages.size();

    QString offered;
    answerPlayerDialog(&offered, "walk", {}, false, "playerToDisc");
    trigger("tryOnCpc");
    EXPECT_EQ(desktop.saveDialogs.size(), 1u);

    answerPlayerDialog(&offered, "walk", {}, true, "playerToDisc");
    desktop.fileAnswers.clear(); // the file dialog cancelled
    trigger("tryOnCpc");
    EXPECT_EQ(desktop.saveDialogs.size(), 2u);
    EXPECT_EQ(desktop.namesDialogs.size(), 1u);

    for (const QString& disc : {path("game.dsk"), path("new.dsk")})
        putOnDisc(disc, QStringList{"A B.BIN", "PLAY.BAS"}); // refused: the dialog cancelled
    EXPECT_EQ(desktop.namesDialogs.size(), 3u);
    EXPECT_FALSE(QFile::exists(path("new.dsk")));

    desktop.yesNoAnswers = {false, false};
    putOnDisc(path("game.dsk"));
    ASSERT_EQ(desktop.questions.size(), 2u);
    EXPECT_EQ(desktop.questions[0].text, "La disquette contient déjà PLAY.BAS. Le remplacer ?");

    EXPECT_EQ(fileBytes(path("game.dsk")), before);
    EXPECT_EQ(desktop.messages.size(), told);
}

// An image a CPC could not read is refused as the disc export refuses it, and left as it was.
TEST_F(PlayerWindow, AFileThatIsNoDiscImageIsRefusedAndLeftAsItWas) {
    const std::string junk(4096, 'x');
    ASSERT_TRUE(platform::writeFileWhole(path("junk.dsk"), junk));
    putOnDisc(path("junk.dsk"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("Ce fichier n'est pas une image de disquette"));
    EXPECT_EQ(fileBytes(path("junk.dsk")), Bytes(junk.begin(), junk.end()));
}

} // namespace
} // namespace quill::ui
