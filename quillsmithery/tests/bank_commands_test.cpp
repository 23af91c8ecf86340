#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/opened_file_exports.h"
#include "platform/tests/recent_menu.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/ui/editor_texts.h"
#include "shared/tests/source_tools.h"
#include "shared/ui/palette_window.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace quill::ui {
namespace {

using BankCommands = EditorFixture;

platform::Bytes fileBytes(const QString& name) {
    return platform::readFileStart(name, 1 << 20).value_or(platform::Bytes{});
}

void writeBytes(const QString& name, const platform::Bytes& bytes) {
    ASSERT_TRUE(platform::writeFileWhole(name, bytes));
}

// The first dialog of a kind opens beside the bank, not where the program's last dialog was.
TEST_F(BankCommands, FirstDialogOfAKindOpensBesideTheBank) {
    desktop.fileAnswers = {path("art.sbk")};
    trigger("m03");
    const QTemporaryDir elsewhere;
    desktop.folders["*"] = elsewhere.path();
    trigger("m05"); // the listing's dialog, cancelled
    EXPECT_EQ(desktop.saveDialogs.back().title, Listing_Dialog_Title);
    EXPECT_EQ(desktop.saveDialogs.back().initialDirectory, folder.path());
}

TEST_F(BankCommands, SavedBankOpensAgainWithEveryPen) {
    pickPen(7, Qt::LeftButton);
    pressCell(9, Qt::LeftButton);
    clickThumbnail(4); // sprite 5
    pressCell(127, Qt::LeftButton);

    desktop.fileAnswers = {path("art.sbk")};
    trigger("m03");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Banque enregistrée!");
    EXPECT_EQ(desktop.messages[0].title, "Terminé");
    EXPECT_EQ(desktop.saveDialogs[0].title, "Enregistrer la banque de sprites");
    const auto saved = fileBytes(path("art.sbk"));
    ASSERT_EQ(saved.size(), Bank_File_Size);
    EXPECT_EQ(saved[197], 7);

    desktop.yesNoAnswers = {true};
    trigger("m01");
    EXPECT_EQ(window.model().sprite(5)[127], Pen(0));

    desktop.fileAnswers = {path("art.sbk")};
    trigger("m02");
    EXPECT_EQ(window.model().sprite(1)[9], Pen(7));
    EXPECT_EQ(window.model().sprite(5)[127], Pen(7));
    EXPECT_EQ(window.model().currentSprite(), 1);
    EXPECT_EQ(saveSpriteBank(window.model().spriteBank(), window.model().palette()), saved);
}

TEST_F(BankCommands, OpeningMovesToSpriteOneAndTheTopOfTheList) {
    writeBytes(path("b.sbk"), saveSpriteBank({}, cpc::Default_Inks));
    child<QScrollBar>("bar")->setValue(45);
    clickThumbnail(5); // sprite 50
    desktop.fileAnswers = {path("b.sbk")};
    trigger("m02");
    EXPECT_EQ(window.model().currentSprite(), 1);
    EXPECT_EQ(child<QScrollBar>("bar")->value(), 1);
    EXPECT_TRUE(window.windowTitle().endsWith("Sprite N° 1 (0-3F)"));
}

TEST_F(BankCommands, RefusedFileChangesNothing) {
    auto bytes = saveSpriteBank({}, cpc::Default_Inks);
    bytes[44] = 27;
    writeBytes(path("bad.sbk"), bytes);
    clickThumbnail(2);
    pressCell(0, Qt::LeftButton);
    const SpriteEditor before = window.model();

    desktop.fileAnswers = {path("bad.sbk")};
    trigger("m02");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Fichier inconnu.");
    EXPECT_EQ(desktop.messages[0].text, "Le fichier sélectionné n'est pas un format de banque "
                                        "reconnu. Impossible d'ouvrir le fichier.");
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(window.model().spriteBank(), before.spriteBank());
    EXPECT_EQ(window.model().palette(), before.palette());
    EXPECT_EQ(window.model().currentSprite(), 3);
}

TEST_F(BankCommands, AnsweringNoKeepsTheBank) {
    pressCell(0, Qt::LeftButton);
    desktop.yesNoAnswers = {false};
    trigger("m01");
    EXPECT_EQ(desktop.questions[0].text,
              "Désirez-vous vraiment créer une nouvelle banque de sprites?");
    EXPECT_EQ(window.model().sprite(1)[0], Pen(1));
}

TEST_F(BankCommands, FailedSaveIsReportedAndWritesNothing) {
    desktop.fileAnswers = {path("missing-folder/art.sbk"), path("missing-folder/art.bas")};
    trigger("m03");
    trigger("m05");
    ASSERT_EQ(desktop.messages.size(), 2u);
    for (const auto& message : desktop.messages) {
        EXPECT_EQ(message.icon, platform::MessageIcon::Critical);
        EXPECT_TRUE(message.text.contains("pas pu être écrit")) << message.text.toStdString();
    }
}

// The bank is larger than Qt's 16 KB write buffer, the listing smaller.
TEST_F(BankCommands, FullDiscKeepsTheOldBankAndListing) {
    pressCell(0, Qt::LeftButton);
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("art.sbk"), 8000,
                                                           [this] { trigger("m03"); });
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("art.bas"), 100,
                                                           [this] { trigger("m05"); });
}

// The listing, SPRITE.BIN and the palette listing never replace the bank's own file, opened or
// saved; saving the bank over it stays the way to keep it.
TEST_F(BankCommands, ExportsNeverReplaceTheBanksFile) {
    const std::function<void()> exports[] = {
        [this] { trigger("m05"); },
        [this] { trigger("m08"); },
        [this] {
            QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
            auto* palette = window.findChild<cpc::ui::PaletteWindow*>("Form1");
            QTest::mouseClick(palette->findChild<QPushButton*>("Command4"), Qt::LeftButton);
            palette->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        [this] {
            desktop.yesNoAnswers = {false};
            trigger("exportSource");
        },
    };
    writeBytes(path("art.sbk"), saveSpriteBank({}, cpc::Default_Inks));
    desktop.fileAnswers = {path("art.sbk")};
    trigger("m02");
    pressCell(0, Qt::LeftButton);
    for (const auto& exportIt : exports)
        platform::testing::expectExportOntoOpenedFileRefused(desktop, path("art.sbk"), "Erreur",
                                                             platform::Language::French, exportIt);

    desktop.fileAnswers = {path("kept.sbk")};
    trigger("m03");
    for (const auto& exportIt : exports)
        platform::testing::expectExportOntoOpenedFileRefused(desktop, path("kept.sbk"), "Erreur",
                                                             platform::Language::French, exportIt);
    desktop.messages.clear();
    desktop.fileAnswers = {path("kept.sbk")};
    trigger("m03");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Banque enregistrée!");
    EXPECT_EQ(fileBytes(path("kept.sbk")),
              saveSpriteBank(window.model().spriteBank(), window.model().palette()));
}

// "Exporter pour un programme…" asks about masks, then writes the used sprites as SPRITE.BIN
// holds them (or each byte after its mask), the inks and the sprites' table, as assembler or C
// by the extension;
// pasmo, z80asm and sdcc build both into those bytes.
TEST_F(BankCommands, SourceOfTheBankBuildsIntoSpriteBinsBytes) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    pickPen(7, Qt::LeftButton);
    pressCell(0, Qt::LeftButton); // sprite 1, top left; every other pixel pen 0
    desktop.fileAnswers = {path("SPRITE.BIN"), path("plain.asm"), path("plain.c"),
                           path("masked.asm"), path("masked.c")};
    desktop.yesNoAnswers = {false, false, true, true};
    trigger("m08");
    for (int run = 0; run < 4; ++run)
        trigger("exportSource");
    EXPECT_TRUE(desktop.yesNoAnswers.empty());

    const platform::Bytes file = fileBytes(path("SPRITE.BIN"));
    ASSERT_EQ(file.size(), 128u + 2 * 64u); // sprite 1, then the empty one
    platform::Bytes inks;
    for (const FirmwareColor ink : window.model().palette())
        inks.push_back(static_cast<std::uint8_t>(ink.number()));
    for (const FirmwareColor ink : window.model().palette())
        inks.push_back(cpc::gateArrayColorOf(ink).number);
    platform::Bytes plain(file.begin() + 128, file.begin() + 128 + 64);
    platform::Bytes masked{0x55, plain[0]}; // pen 7 on the left, transparent pen 0 on the right
    for (int byte = 1; byte < 64; ++byte)
        masked.insert(masked.end(), {0xFF, 0x00});
    plain.insert(plain.end(), inks.begin(), inks.end());
    masked.insert(masked.end(), inks.begin(), inks.end());
    // Then the table of the sprites' addresses: sprite 1 at 0 in both.
    plain.insert(plain.end(), {0x00, 0x00});
    masked.insert(masked.end(), {0x00, 0x00});
    cpc::testing::expectSourcesBuildInto(folder.path(), "plain.asm", "plain", plain);
    cpc::testing::expectSourcesBuildInto(folder.path(), "masked.asm", "masked", masked);
}

TEST_F(BankCommands, CancelledDialogsDoNothing) {
    desktop.fileAnswers = {"", "*.sbk", "*.bas"};
    trigger("m03");
    trigger("m02");
    trigger("m05");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(BankCommands, ListingOfMoreThan80SpritesWarnsAboutTheCpc6128) {
    SpriteBank bank{};
    for (int s = 1; s <= 81; ++s)
        bank[s][0] = Pen(1);
    writeBytes(path("full.sbk"), saveSpriteBank(bank, cpc::Default_Inks));
    desktop.fileAnswers = {path("full.sbk"), path("full.bas")};
    trigger("m02");
    trigger("m05");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("Code Basic généré!"));
    EXPECT_TRUE(desktop.messages[0].text.contains("81 sprites"));
    EXPECT_TRUE(desktop.messages[0].text.contains("80"));
    EXPECT_FALSE(fileBytes(path("full.bas")).empty());
}

TEST_F(BankCommands, ListingConfirmationIsPlainUpTo80Sprites) {
    pressCell(0, Qt::LeftButton);
    desktop.fileAnswers = {path("one.bas")};
    trigger("m05");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Code Basic généré!");
    EXPECT_EQ(desktop.saveDialogs[0].title, "Générer le code Basic");
    EXPECT_EQ(desktop.saveDialogs[0].filter, "Fichier Basic|*.bas");
    const auto bytes = fileBytes(path("one.bas"));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\r\n180 DATA 80,00,00,00,00,00,00,00\r\n"), std::string::npos);
}

// Fichiers récents: the banks opened and saved, newest first, still there in the next run; an
// entry opens as Ouvrir une banque does, asking first about changes not saved.
TEST_F(BankCommands, RecentBanksOpenAgainAsOuvrirDoes) {
    using namespace platform::testing;
    FreshSettings fresh;
    writeBytes(path("a.sbk"), saveSpriteBank({}, cpc::Default_Inks));
    desktop.fileAnswers = {path("a.sbk")};
    trigger("m02");
    pickPen(7, Qt::LeftButton);
    pressCell(0, Qt::LeftButton);
    desktop.fileAnswers = {path("b.sbk")};
    trigger("m03");
    {
        EditorWindow nextRun(desktop);
        EXPECT_EQ(shownRecentFiles(recentFilesOf(nextRun)),
                  (QStringList{"&1 b.sbk", "&2 a.sbk", "-", "&Effacer la liste"}));
    }

    pressCell(1, Qt::LeftButton);
    shownRecentFiles(recentFilesOf(window));
    desktop.saveChoices = {platform::SaveChoice::Cancel};
    chooseRecentFile(window, 2);
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_EQ(window.model().sprite(1)[1], Pen(7));
    desktop.saveChoices = {platform::SaveChoice::Discard};
    chooseRecentFile(window, 2);
    EXPECT_EQ(window.model().sprite(1)[0], Pen(0));
    EXPECT_EQ(child<QLabel>("bankName")->text(), "a.sbk");
    EXPECT_EQ(platform::RecentFilesMenu::files(), (QStringList{path("a.sbk"), path("b.sbk")}));

    // b.sbk went after the submenu was shown: Ouvrir's message, and the entry leaves the list.
    shownRecentFiles(recentFilesOf(window));
    ASSERT_TRUE(QFile::remove(path("b.sbk")));
    desktop.messages.clear();
    chooseRecentFile(window, 2);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("Impossible de lire le fichier sélectionné."));
    EXPECT_EQ(platform::RecentFilesMenu::files(), QStringList{path("a.sbk")});
}

// "quillsmithery FILE": the bank in the window and first in the list; a file it cannot take gets
// Ouvrir's message, and the window stays on its empty bank.
TEST_F(BankCommands, BankNamedAtStartOpensInTheWindow) {
    platform::testing::FreshSettings fresh;
    SpriteBank bank{};
    bank[1][5] = Pen(3);
    writeBytes(path("art.sbk"), saveSpriteBank(bank, cpc::Default_Inks));
    writeBytes(path("bad.sbk"), platform::Bytes(100, 1));
    const struct {
        const char* file;
        Pen pen;
        const char* message;
    } cases[] = {
        {"art.sbk", Pen(3), nullptr},
        {"bad.sbk", Pen(0), "Le fichier sélectionné n'est pas un format de banque reconnu."},
    };
    for (const auto& c : cases) {
        platform::RecentFilesMenu::clearList();
        desktop.messages.clear();
        EditorWindow started(desktop);
        started.show();
        started.openBankFile(path(c.file));
        EXPECT_EQ(started.model().sprite(1)[5], c.pen) << c.file;
        EXPECT_EQ(platform::RecentFilesMenu::files().size(), c.message ? 0 : 1) << c.file;
        EXPECT_EQ(desktop.messages.size(), c.message ? 1u : 0u) << c.file;
        if (c.message && !desktop.messages.empty()) {
            EXPECT_TRUE(desktop.messages[0].text.startsWith(c.message));
        }
    }
}

} // namespace
} // namespace quill::ui
