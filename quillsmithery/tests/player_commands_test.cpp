#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "player_machine.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/player_routine.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/records_on_disc.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace testing;

// walk: sprites 1..8, two frames of 2 x 2 sprites; hop: sprites 9..11, back and forth.
class PlayerCommands : public ::testing::Test {
protected:
    void SetUp() override {
        for (int sprite = 1; sprite <= 11; ++sprite)
            for (int p = 0; p < Sprite_Pixels; ++p)
                bank[sprite][p] = Pen((sprite * 3 + p % Sprite_Columns + p / 24) % Pen::Count);
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, palette)));
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk.anim"), std::string_view(Anim_File)));
        for (std::size_t i = 0; i < background.size(); ++i)
            background[i] = std::uint8_t(i * 13 + i / 80);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return platform::testing::runProgram(QUILLSMITHERY_PROGRAM, arguments, folder.path());
    }
    void writeScreen(const QString& name, bool header) {
        Bytes file;
        if (header) {
            const auto record =
                cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
            file.assign(record.begin(), record.end());
        }
        file.insert(file.end(), background.begin(), background.end());
        ASSERT_TRUE(platform::writeFileWhole(path(name), file));
    }
    // What the snapshot shows at flyback `n`.
    std::vector<int> shownBySnapshot(const QString& name, long long n) {
        CpcMachine cpc;
        startFromSnapshot(cpc, platform::readFileStart(path(name), 1 << 20).value_or(Bytes{}));
        PlayerRun played(cpc);
        played.runTo(n);
        return cpc.shownPens();
    }

    static constexpr char Anim_File[] = "walk 1 2x2 loop 8,12\nhop 9 1x1 pingpong 3,4,5\n";
    const Animation hop{"hop", 9, {1, 1}, Playback::BackAndForth, {3, 4, 5}};
    const Animation walk{"walk", 1, {2, 2}, Playback::Loop, {8, 12}};
    QTemporaryDir folder;
    SpriteBank bank{};
    Palette palette = cpc::Default_Inks;
    PlayerScreen background{};
};

TEST_F(PlayerCommands, PlaySnapshotStartsOnTheAnimationAtItsPlaceOverTheBackground) {
    writeScreen("SCREEN.BIN", true);
    // The screen's listing gives pens 2 and 7 other inks than the bank's.
    ASSERT_TRUE(platform::writeFileWhole(path("SCRPAL.BAS"),
                                         std::string_view("10 MODE 0:INK 2,3:INK 7,0\r\n")));
    const auto played = run({"export", "art.sbk", "--play", "hop.sna", "--animation", "HOP", "--at",
                             "41,101", "--background", "SCREEN.BIN"});
    ASSERT_EQ(played.status, 0) << played.err.toStdString();
    EXPECT_TRUE(played.err.contains("stylos 2, 7")) << played.err.toStdString();
    for (long long n : {1, 4, 8})
        EXPECT_EQ(shownBySnapshot("hop.sna", n), composed(pensOfScreen(background), bank, hop,
                                                          frameShownAt(hop, n - 1), {20, 101}))
            << n;

    // Without options: the first animation, in the middle, over pen 0.
    ASSERT_EQ(run({"export", "art.sbk", "--play", "walk.sna"}).status, 0);
    EXPECT_EQ(shownBySnapshot("walk.sna", 1),
              composed(std::vector<int>(160 * 200, 0), bank, walk, 0, {36, 84}));
}

TEST_F(PlayerCommands, DiscGetsTheLoaderAndThePlayerBesideTheBanksFiles) {
    writeScreen("back.scr", false);
    ASSERT_EQ(run({"export", "art.sbk", "--play", "p.sna", "--background", "back.scr", "--dsk",
                   "game.dsk"})
                  .status,
              0);
    const std::string image = path("game.dsk").toStdString();
    const auto listing = cpc::disc::testing::recordsOnDisc(image, "PLAY.BAS");
    EXPECT_TRUE(std::string(listing.begin(), listing.end())
                    .starts_with("10 MEMORY &36FF:LOAD\"PLAY.BIN\":CALL &8000\r\n"));
    const auto binary = cpc::disc::testing::recordsOnDisc(image, "PLAY.BIN");
    const auto header = cpc::readAmsdosHeader(binary);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->loadAddress, 0x4000);
    EXPECT_EQ(header->entryAddress, generated::player::From_Basic);
    EXPECT_LE(header->loadAddress + header->length, Player_Memory_End);
    EXPECT_TRUE(std::equal(background.begin(), background.end(), binary.begin() + 128));
    EXPECT_FALSE(cpc::disc::testing::recordsOnDisc(image, "SPRITE.BIN").empty());
}

// --disc-name names the player's files as it names the palette listing: five characters, PLY.
TEST_F(PlayerCommands, DiscNameNamesThePlayersFilesAsTheBanksOnes) {
    ASSERT_EQ(
        run({"export", "art.sbk", "--play", "p.sna", "--dsk", "hero.dsk", "--disc-name", "heroes"})
            .status,
        0);
    const std::string image = path("hero.dsk").toStdString();
    const auto listing = cpc::disc::testing::recordsOnDisc(image, "HEROEPLY.BAS");
    EXPECT_TRUE(std::string(listing.begin(), listing.end())
                    .starts_with("10 MEMORY &36FF:LOAD\"HEROEPLY.BIN\":CALL &8000\r\n"));
    const auto binary = cpc::disc::testing::recordsOnDisc(image, "HEROEPLY.BIN");
    ASSERT_TRUE(cpc::readAmsdosHeader(binary));
    EXPECT_EQ(std::string(binary.begin() + 1, binary.begin() + 12), "HEROEPLYBIN");
    const auto disc = std::get<cpc::disc::DataDisc>(cpc::ui::loadDiscImage(path("hero.dsk")));
    const auto files = listFiles(disc);
    std::vector<std::string> names;
    for (const auto& file : std::get<std::vector<cpc::disc::DiscFile>>(files))
        names.push_back(file.name.text());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"HEROEPAL.BAS", "HEROEPLY.BAS", "HEROEPLY.BIN",
                                               "HEROES.BAS", "HEROES.BIN"}));

    // A base of eight ending in PLY would name the player as the bank's own files.
    const auto refused =
        run({"export", "art.sbk", "--play", "q.sna", "--dsk", "q.dsk", "--disc-name", "ABCDEPLY"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("ABCDEPLY.BAS")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("q.sna")));
    EXPECT_FALSE(QFile::exists(path("q.dsk")));
}

TEST_F(PlayerCommands, RefusesWhatThePlayerCannotShowAndWritesNothing) {
    writeScreen("SCREEN.BIN", true);
    ASSERT_TRUE(platform::writeFileWhole(
        path("mode1.scr"), platform::readFileStart(path("SCREEN.BIN"), 1 << 20).value()));
    ASSERT_TRUE(
        platform::writeFileWhole(path("mode1.bas"), std::string_view("10 MODE 1:INK 0,1\r\n")));
    ASSERT_TRUE(platform::writeFileWhole(path("short.scr"), Bytes(16000, 0)));
    ASSERT_TRUE(platform::writeFileWhole(path("bare.sbk"), saveSpriteBank(bank, palette)));
    // Eight different frames of 4 x 4 sprites: one more than the player's rooms hold.
    ASSERT_TRUE(platform::writeFileWhole(path("big.sbk"), saveSpriteBank(bank, palette)));
    ASSERT_TRUE(platform::writeFileWhole(
        path("big.sbk.anim"),
        std::string_view("run 1 4x4 loop 1,1,1,1,1,1,1\nturn 2 4x4 loop 1\n")));
    const struct {
        const char* what;
        QStringList line;
        const char* said;
    } cases[] = {
        {"a bank with no animation", {"bare.sbk"}, "aucune animation"},
        {"a screen of another mode", {"art.sbk", "--background", "mode1.scr"}, "mode 0"},
        {"no screen", {"art.sbk", "--background", "short.scr"}, "pas un écran"},
        {"a figure past the edge", {"art.sbk", "--at", "150,0"}, "bord de l'écran"},
        {"frames past the player's rooms",
         {"big.sbk"},
         "(15638 octets au plus, de &85EA à &9DFF puis de &1200 à &36FF : 7 images de 4 × 4 "
         "sprites, 30 de 2 × 2)"},
        {"a place out of the screen", {"art.sbk", "--at", "10,200"}, "--at"},
        {"a background without --play",
         {"art.sbk", "--background", "SCREEN.BIN", "--binary", "s.bin"},
         "--play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList line = QStringList{"export"} + c.line;
        if (!line.contains("--binary"))
            line << "--play"
                 << "out.sna"
                 << "--dsk"
                 << "d.dsk";
        const auto refused = run(line);
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(refused.err.contains(c.said)) << refused.err.toStdString();
        for (const char* written : {"out.sna", "d.dsk", "s.bin"})
            EXPECT_FALSE(QFile::exists(path(written))) << written;
    }
}

} // namespace
} // namespace quill
