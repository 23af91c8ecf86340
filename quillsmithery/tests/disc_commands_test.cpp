#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/tests/waiting_fifo.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_loader_listing.h"
#include "shared/tests/records_on_disc.h"
#include "sprite_binary_bytes.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <sys/stat.h>

namespace quill::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace cpc::disc;

Bytes fileBytes(const QString& name) {
    return platform::readFileStart(name, 1 << 20).value_or(Bytes{});
}

// The bytes a loader listing pokes: every value of its DATA lines, in order.
Bytes dataOf(const std::string& listing) {
    Bytes bytes;
    static const QRegularExpression data("DATA ([0-9A-F,]+)");
    for (auto m = data.globalMatch(QString::fromStdString(listing)); m.hasNext();)
        for (const QString& hex : m.next().captured(1).split(','))
            bytes.push_back(static_cast<std::uint8_t>(hex.toInt(nullptr, 16)));
    return bytes;
}

class DiscCommands : public EditorFixture {
protected:
    void paintSprites(int count) {
        for (int s = 1; s <= count; ++s) {
            window.findChild<QScrollBar*>("bar")->setValue(s > 20 ? s - 19 : 1);
            clickThumbnail(s - list()->firstListed());
            pressCell(s % 128, Qt::LeftButton);
        }
    }
};

// As the CPC 6128's AMSDOS writes SAVE "SPRITE.BIN",B,&6000,n: header, then the loader's bytes.
TEST_F(DiscCommands, SpriteBinaryIsWhatTheLoaderSaves) {
    paintSprites(90); // past the 80 the loader can build on a CPC 6128
    desktop.fileAnswers = {path("sprite.bin")};
    trigger("m08");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "SPRITE.BIN exporté!");
    const Bytes file = fileBytes(path("sprite.bin"));
    const std::size_t length = 91 * 64;
    ASSERT_EQ(file.size(), 128 + length);
    const auto word = [&](int at) { return file[at] | file[at + 1] << 8; };
    EXPECT_EQ(file[0], 0);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 12), "SPRITE  BIN");
    EXPECT_EQ(file[18], 2);
    EXPECT_EQ(word(19), 0);
    EXPECT_EQ(word(21), 0x6000);
    EXPECT_EQ(word(24), int(length));
    EXPECT_EQ(file[64] | file[65] << 8 | file[66] << 16, int(length));
    EXPECT_EQ(word(26), 0);
    int sum = 0;
    for (int i = 0; i <= 66; ++i)
        sum += file[i];
    EXPECT_EQ(word(67), sum);
    for (int at : {12, 13, 14, 15, 16, 17, 23})
        EXPECT_EQ(file[at], 0) << at;
    EXPECT_TRUE(std::all_of(file.begin() + 28, file.begin() + 64, [](auto b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(file.begin() + 69, file.begin() + 128, [](auto b) { return b == 0; }));
    EXPECT_EQ(Bytes(file.begin() + 128, file.end()),
              dataOf(spriteLoaderListing(window.model().spriteBank())));
}

TEST_F(DiscCommands, DiscGetsTheBinaryAndBothListings) {
    paintSprites(3);
    desktop.fileAnswers = {path("art.dsk")};
    trigger("m09");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Disquette écrite : SPRITE.BIN, SPRITES.BAS, SPRPAL.BAS.");
    EXPECT_EQ(desktop.messages[0].title, "Terminé"); // as every confirmation of the editor
    // The image is added to, so its dialog does not ask about replacing it.
    EXPECT_FALSE(desktop.saveDialogs.back().confirmOverwrite);
    const auto read = [&](const char* name) {
        return cpc::disc::testing::recordsOnDisc(path("art.dsk").toStdString(), name);
    };
    const SpriteBank& bank = window.model().spriteBank();
    EXPECT_EQ(fileData(read("SPRITE.BIN")), dataOf(spriteLoaderListing(bank)));
    EXPECT_EQ(asciiText(read("SPRITES.BAS")), spriteLoaderListing(bank));
    EXPECT_TRUE(asciiText(read("SPRPAL.BAS")).starts_with("10 MODE 0:ink 0,1:"));

    // The same names again: asked file by file, and No to all leaves the image as it was.
    const Bytes before = fileBytes(path("art.dsk"));
    desktop.fileAnswers = {path("art.dsk")};
    desktop.yesNoAnswers = {false, false, false};
    trigger("m09");
    ASSERT_EQ(desktop.questions.size(), 3u);
    EXPECT_EQ(desktop.questions[1].text, "La disquette contient déjà SPRITES.BAS. Le remplacer ?");
    EXPECT_EQ(fileBytes(path("art.dsk")), before);
    EXPECT_EQ(desktop.messages.size(), 1u);

    // A No to one file keeps it and writes the others.
    const Bytes oldLoader = read("SPRITES.BAS");
    paintSprites(5);
    desktop.fileAnswers = {path("art.dsk")};
    desktop.yesNoAnswers = {true, false, true};
    trigger("m09");
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text, "Disquette écrite : SPRITE.BIN, SPRPAL.BAS.");
    EXPECT_EQ(read("SPRITES.BAS"), oldLoader);
    EXPECT_EQ(fileData(read("SPRITE.BIN")), dataOf(spriteLoaderListing(bank)));
}

// The names dialog offers the CPC names; the loader saves the binary under the name typed, and a
// name AMSDOS would not take leaves the image as it was.
TEST_F(DiscCommands, NamesOnTheDiscAreEditedAndChecked) {
    paintSprites(2);
    desktop.fileAnswers = {path("art.dsk")};
    desktop.namesAnswers = {{"hero.bin", "HERO.BAS", "HEROPAL.BAS"}};
    trigger("m09");
    ASSERT_EQ(desktop.namesDialogs.size(), 1u);
    EXPECT_EQ(desktop.namesDialogs[0].names,
              QStringList({"SPRITE.BIN", "SPRITES.BAS", "SPRPAL.BAS"}));
    EXPECT_EQ(desktop.messages.back().text, "Disquette écrite : HERO.BIN, HERO.BAS, HEROPAL.BAS.");
    const auto read = [&](const char* name) {
        return cpc::disc::testing::recordsOnDisc(path("art.dsk").toStdString(), name);
    };
    EXPECT_EQ(asciiText(read("HERO.BAS")),
              spriteLoaderListing(window.model().spriteBank(), "HERO.BIN"));
    const Bytes binary = read("HERO.BIN");
    ASSERT_GE(binary.size(), 128u);
    EXPECT_EQ(std::string(binary.begin() + 1, binary.begin() + 12), "HERO    BIN");

    const Bytes before = fileBytes(path("art.dsk"));
    for (const auto& [names, fault] : std::vector<std::pair<QStringList, QString>>{
             {{"TOOLONGNAME.BIN", "A.BAS", "B.BAS"},
              "TOOLONGNAME.BIN : AMSDOS prend 8 caractères au plus, puis 3 d'extension."},
             {{"A B.BIN", "A.BAS", "B.BAS"}, "A B.BIN : AMSDOS refuse les espaces"},
             {{"A.BIN", "B.BAS", "b.bas"}, "b.bas : deux fichiers de ce nom."}}) {
        desktop.fileAnswers = {path("art.dsk")};
        desktop.namesAnswers = {names};
        trigger("m09");
        ASSERT_FALSE(desktop.namesFaults.empty());
        EXPECT_TRUE(desktop.namesFaults.back().startsWith(fault))
            << desktop.namesFaults.back().toStdString();
        EXPECT_EQ(fileBytes(path("art.dsk")), before);
    }
}

// The names accepted for a bank are offered at its next export, so that Enter replaces the
// files written the first time instead of adding a second set: for the bank of no file while
// the window lasts, for a bank's file in the settings, the next time it is opened too.
TEST_F(DiscCommands, NamesTypedAreOfferedAgainForThatBank) {
    const QStringList hero{"HERO.BIN", "HERO.BAS", "HEROPAL.BAS"};
    const QStringList defaults{"SPRITE.BIN", "SPRITES.BAS", "SPRPAL.BAS"};
    paintSprites(1);
    desktop.fileAnswers = {path("art.dsk"), path("art.dsk")};
    desktop.namesAnswers = {hero};
    trigger("m09");
    trigger("m09"); // accepted as offered
    ASSERT_EQ(desktop.namesDialogs.size(), 2u);
    EXPECT_EQ(desktop.namesDialogs[1].names, hero);
    EXPECT_EQ(desktop.messages.back().text, "Disquette écrite : HERO.BIN, HERO.BAS, HEROPAL.BAS.");

    desktop.fileAnswers = {path("hero.sbk"), path("art.dsk")};
    trigger("m03"); // saved: from now on the bank's file keeps the names
    desktop.namesAnswers = {{"LEVEL.BIN", "LEVEL.BAS", "LEVELPAL.BAS"}};
    trigger("m09");
    desktop.fileAnswers = {path("other.sbk")};
    trigger("m03");

    EditorWindow again{desktop};
    const auto offeredFor = [&](const QString& bank) {
        desktop.saveChoices = {platform::SaveChoice::Discard};
        desktop.fileAnswers = {path(bank), path("art.dsk")};
        desktop.namesAnswers = {{"CANCEL.BIN", "A B", "C"}}; // refused: cancels the dialog
        again.findChild<QAction*>("m02")->trigger();
        again.findChild<QAction*>("m09")->trigger();
        return desktop.namesDialogs.back().names;
    };
    EXPECT_EQ(offeredFor("hero.sbk"), QStringList({"LEVEL.BIN", "LEVEL.BAS", "LEVELPAL.BAS"}));
    EXPECT_EQ(offeredFor("other.sbk"), defaults);
}

// A quote would end the loader's SAVE "NAME",B string: the dialog refuses it as the command line
// does, naming it with the other characters refused.
TEST_F(DiscCommands, NameWithAQuoteIsRefusedInTheDialog) {
    paintSprites(1);
    desktop.fileAnswers = {path("art.dsk")};
    desktop.namesAnswers = {{"A\"B.BIN", "A.BAS", "B.BAS"}};
    trigger("m09");
    ASSERT_EQ(desktop.namesFaults.size(), 1u);
    EXPECT_EQ(desktop.namesFaults[0], "A\"B.BIN : AMSDOS refuse les espaces, les accents et "
                                      "< > . , ; : = ? * [ ] | / \\ \".");
    EXPECT_FALSE(QFile::exists(path("art.dsk")));
}

// A file marked read-only on the disc is named in the question, and replaced only after a Yes.
TEST_F(DiscCommands, ReadOnlyFileOnTheDiscIsAskedFor) {
    paintSprites(1);
    desktop.fileAnswers = {path("art.dsk")};
    trigger("m09");
    cpc::disc::testing::markReadOnly(path("art.dsk").toStdString(), "SPRPAL.BAS");
    desktop.fileAnswers = {path("art.dsk")};
    trigger("m09");
    ASSERT_EQ(desktop.questions.size(), 3u);
    EXPECT_EQ(desktop.questions[2].text, "La disquette contient déjà SPRPAL.BAS. Le remplacer ?"
                                         "\n\nEn lecture seule sur la disquette : SPRPAL.BAS.");
    const auto listed = listFiles(std::get<DataDisc>(cpc::ui::loadDiscImage(path("art.dsk"))));
    for (const DiscFile& file : std::get<std::vector<DiscFile>>(listed))
        EXPECT_FALSE(file.readOnly) << file.name.text(); // the new SPRPAL.BAS is an ordinary file
}

TEST_F(DiscCommands, ImportedBinaryFillsSlotsFromOne) {
    paintSprites(4);
    SpriteBank painted = window.model().spriteBank();
    desktop.fileAnswers = {path("sprite.bin"), path("art.dsk")};
    trigger("m08");
    trigger("m09");
    // The strokes are changes not saved: the first new bank sets them aside.
    desktop.saveChoices = {platform::SaveChoice::Discard};
    for (const char* source : {"sprite.bin", "art.dsk"}) {
        trigger("m01"); // a new, empty bank
        desktop.fileAnswers = {path(source)};
        trigger("m10");
        for (int s = 0; s < Bank_Slots; ++s)
            EXPECT_EQ(window.model().sprite(s), s >= 1 && s <= 4 ? painted[s] : Sprite{})
                << source << " slot " << s;
    }
    // Answering No to the question keeps the bank.
    trigger("m01");
    desktop.yesNoAnswers = {false};
    desktop.fileAnswers = {path("sprite.bin")};
    trigger("m10");
    EXPECT_FALSE(isUsed(window.model().sprite(1)));
}

// A loose SPRITE.BIN takes the inks of the listing beside it: one named after the file that
// sets inks, else SPRPAL.BAS, else PALETTE.BAS, whatever the case of the names.
TEST_F(DiscCommands, ImportedBinaryTakesTheInksOfTheListingBesideIt) {
    paintSprites(1);
    desktop.fileAnswers = {path("sprite.bin")};
    trigger("m08");
    const struct {
        const char* name;
        std::string_view text;
        int ink; // of pen 1 after the import
    } steps[] = {
        {"palette.bas", "10 MODE 0:INK 1,5\r\n", 5},
        {"SprPal.BAS", "10 ink 1,7\r\n", 7},
        {"SPRITE.BAS", "10 PRINT \"ink\"\r\n", 7}, // no INK: passed over
        {"Sprite.bas", "10 INK 1,9\r\n", 9},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(platform::writeFileWhole(path(step.name), step.text));
        desktop.fileAnswers = {path("sprite.bin")};
        trigger("m10");
        EXPECT_EQ(window.model().palette()[1].number(), step.ink) << step.name;
        EXPECT_TRUE(isUsed(window.model().sprite(1))) << step.name;
    }
}

// A SPRPAL.BAS that is a link to a FIFO is not waited on: the binary comes in its own inks.
TEST_F(DiscCommands, ListingBesideThatLinksToAFifoIsPassedBy) {
    paintSprites(1);
    desktop.fileAnswers = {path("sprite.bin")};
    trigger("m08");
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("pipe", path("SPRPAL.BAS")));
    trigger("m01"); // a new, empty bank
    desktop.fileAnswers = {path("sprite.bin")};
    EXPECT_TRUE(platform::testing::returnsWithoutAWriter(fifo, [&] { trigger("m10"); }));
    EXPECT_TRUE(isUsed(window.model().sprite(1)));
}

// A header whose checksum is wrong counts as none, as on the CPC; the user hears of it.
TEST_F(DiscCommands, DamagedHeaderIsToldAndTheFileReadWithoutIt) {
    paintSprites(1);
    desktop.fileAnswers = {path("sprite.bin")};
    trigger("m08");
    Bytes file = fileBytes(path("sprite.bin"));
    file[67] ^= 0xFF;
    ASSERT_TRUE(platform::writeFileWhole(path("sprite.bin"), file));
    desktop.messages.clear();
    desktop.fileAnswers = {path("sprite.bin")};
    trigger("m10");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.contains("somme de contrôle"));
    // The 128 header bytes are read as the first two sprites, and the painted one follows.
    EXPECT_TRUE(isUsed(window.model().sprite(3)));
}

// One packed export in 64 is a whole number of sprites long: it imports as its sprites all the
// same, without a question.
TEST_F(DiscCommands, PackedBinaryOfWholeSpritesImportsAsItsSprites) {
    const SpriteBank bank = bankPackingIntoWholeSprites();
    ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, cpc::Default_Inks)));
    desktop.fileAnswers = {path("art.sbk"), path("packed.bin")};
    trigger("m02");
    trigger("zx0");
    trigger("m08");
    ASSERT_EQ(fileData(fileBytes(path("packed.bin"))).size() % 64, 0u);
    desktop.fileAnswers = {path("packed.bin")};
    trigger("m10");
    ASSERT_EQ(desktop.questions.size(), 1u); // only whether to start a new bank
    EXPECT_EQ(desktop.questions[0].text,
              "Désirez-vous vraiment créer une nouvelle banque de sprites?");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "SPRITE.BIN exporté!");
    EXPECT_EQ(window.model().spriteBank(), bank);
}

// Sprites another program packed, with no empty one after them, into a stream that is itself a
// whole number of sprites long: the user says how to read them, or cancels and keeps the bank.
TEST_F(DiscCommands, BinaryReadingBothWaysIsAskedFor) {
    const TwoWayBytes bytes = bytesReadingBothWays();
    ASSERT_TRUE(platform::writeFileWhole(
        path("other.bin"),
        binaryFile(*amsdosName("SPRITE.BIN"), Sprite_Binary_Address, 0, bytes.stream)));
    const std::vector<Sprite> packed = spritesOfBinary(bytes.unpacked);
    const std::vector<Sprite> raw = spritesOfBinary(bytes.stream);
    paintSprites(1);
    const Sprite painted = window.model().sprite(1);
    const struct {
        int answer;
        std::vector<Sprite> sprites;
    } cases[] = {{-1, {painted}}, {0, packed}, {1, raw}};
    for (const auto& c : cases) {
        desktop.questions.clear();
        desktop.yesNoAnswers = {true};
        desktop.saveChoices = {platform::SaveChoice::Discard};
        desktop.choiceAnswers = {c.answer};
        desktop.fileAnswers = {path("other.bin")};
        trigger("m10");
        ASSERT_FALSE(desktop.questions.empty()) << c.answer;
        EXPECT_EQ(desktop.questions.back().title, "Importer SPRITE.BIN");
        EXPECT_EQ(desktop.questions.back().text,
                  QString("Ce fichier peut se lire de deux façons : compressé en ZX0, il donne %1 "
                          "sprites ; brut, il donne %2 sprites. Comment faut-il le lire ?")
                      .arg(packed.size())
                      .arg(raw.size()));
        for (int s = 1; s < Bank_Slots; ++s)
            EXPECT_EQ(window.model().sprite(s),
                      std::size_t(s) <= c.sprites.size() ? c.sprites[s - 1] : Sprite{})
                << c.answer << " slot " << s;
    }
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(DiscCommands, BadDiscsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(platform::writeFileWhole(path("text.dsk"), std::string_view("no disc")));
    paintSprites(2);
    // Each import asks to set the strokes aside, and fails without touching the bank.
    desktop.saveChoices = {platform::SaveChoice::Discard, platform::SaveChoice::Discard};
    desktop.fileAnswers = {path("text.dsk"), path("text.dsk"), path("empty.dsk")};
    trigger("m09");
    trigger("m10");
    ASSERT_TRUE(cpc::ui::saveDiscImage(path("empty.dsk"), DataDisc::blank()) == std::nullopt);
    trigger("m10");
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_TRUE(desktop.messages[0].text.contains("pas une image de disquette"));
    EXPECT_TRUE(desktop.messages[1].text.contains("pas une image de disquette"));
    EXPECT_TRUE(desktop.messages[2].text.contains("pas de fichier SPRITE.BIN"));
    for (const auto& message : desktop.messages)
        EXPECT_EQ(message.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(fileBytes(path("text.dsk")), Bytes({'n', 'o', ' ', 'd', 'i', 's', 'c'}));
    EXPECT_TRUE(isUsed(window.model().sprite(2)));
}

} // namespace
} // namespace quill::ui
