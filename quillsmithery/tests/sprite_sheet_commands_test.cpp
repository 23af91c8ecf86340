#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/ui/sheet_dialog.h"
#include "quillsmithery/ui/sprite_sheet_png.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>

namespace quill::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

QRgb displayRgb(FirmwareColor color) {
    const auto c = cpc::displayColorOf(color);
    return qRgb(c.red, c.green, c.blue);
}

class SpriteSheets : public EditorFixture {
protected:
    // Sprites 1, 2 and 5 drawn, 3 and 4 unused between; inks of their own.
    void SetUp() override {
        EditorFixture::SetUp();
        for (int p = 0; p < Sprite_Pixels; ++p) {
            bank[1][p] = Pen(p % 16);
            bank[2][p] = Pen(p / 8 % 16);
        }
        bank[5][127] = Pen(9);
        palette = cpc::Default_Inks;
        palette[0] = FirmwareColor(26);
        palette[9] = FirmwareColor(3);
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, palette)));
    }

    platform::testing::ProgramRun run(const QStringList& arguments) {
        return platform::testing::runProgram(QUILLSMITHERY_PROGRAM, arguments, folder.path());
    }
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }

    // The next sheet dialog answered with these choices, or cancelled.
    void answerSheetDialog(SheetLayout layout, bool takePalette, bool accept = true) {
        QTimer::singleShot(0, &window, [this, layout, takePalette, accept] {
            auto* dialog = window.findChild<SheetDialog*>("sheetDialog");
            ASSERT_NE(dialog, nullptr);
            if (auto* columns = dialog->findChild<QSpinBox*>("sheetColumns"))
                columns->setValue(layout.columns);
            dialog->findChild<QCheckBox*>("sheetWide")->setChecked(layout.wide);
            if (auto* sheetPalette = dialog->findChild<QCheckBox*>("sheetPalette"))
                sheetPalette->setChecked(takePalette);
            accept ? dialog->accept() : dialog->reject();
        });
    }
    void openArt() {
        desktop.fileAnswers = {path("art.sbk")};
        trigger("m02");
    }
    void importSheet(const QString& name, bool wide = false, bool takePalette = false) {
        answerSheetDialog({Default_Sheet_Columns, wide}, takePalette);
        desktop.fileAnswers = {path(name)};
        trigger("importSheet");
    }
    QUndoStack* history() { return window.findChild<QUndoStack*>(); }

    SpriteBank bank{};
    Palette palette{};
};

TEST_F(SpriteSheets, ExportedSheetImportedIntoAnEmptyBankGivesTheBankBack) {
    openArt();
    answerSheetDialog({2, true}, false);
    desktop.fileAnswers = {path("win.png")};
    trigger("exportSheet");
    ASSERT_EQ(desktop.messages.back().text, "Planche PNG exportée!");

    // Indexed, one colour table entry per pen: its ink's colour.
    const QImage sheet(path("win.png"));
    EXPECT_EQ(sheet.format(), QImage::Format_Indexed8);
    EXPECT_EQ(sheet.size(), QSize(2 * 16, 3 * 16));
    ASSERT_EQ(sheet.colorCount(), 16);
    for (int pen = 0; pen < 16; ++pen)
        EXPECT_EQ(sheet.color(pen), displayRgb(palette[pen])) << pen;

    // The command line writes the same bytes.
    const auto result = run({"export", "art.sbk", "--png", "cli.png", "--columns", "2", "--wide"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(bytesOf("cli.png"), bytesOf("win.png"));

    desktop.yesNoAnswers = {true};
    trigger("m01");
    importSheet("win.png", true);
    EXPECT_EQ(window.model().spriteBank(), bank);
    EXPECT_EQ(window.model().palette(), palette); // a new bank keeps the inks

    // From the command line, with the sheet's inks.
    const auto imported =
        run({"import-png", "win.png", "--wide", "--palette-from-png", "--bank", "back.sbk"});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(bytesOf("back.sbk"), bytesOf("art.sbk"));
}

// A sheet exported with wide pixels and imported 1:1: the window asks and reads it wide on Oui,
// 1:1 on Non; the command line reads it 1:1 and says it looks wide; asked for wide, neither asks.
TEST_F(SpriteSheets, WideSheetImportedOneToOneIsNoticed) {
    ASSERT_EQ(run({"export", "art.sbk", "--png", "wide.png", "--wide"}).status, 0);
    const auto fresh = [this](bool wide, std::deque<bool> answers) {
        desktop.saveChoices = {platform::SaveChoice::Discard};
        trigger("m01");
        desktop.questions.clear();
        desktop.yesNoAnswers = std::move(answers);
        importSheet("wide.png", wide);
        return window.model().spriteBank();
    };
    EXPECT_TRUE(fresh(false, {true}) == bank);
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_TRUE(desktop.questions[0].text.contains("pixels deux fois plus larges ?"));
    const SpriteBank halves = fresh(false, {false});
    EXPECT_EQ(desktop.questions.size(), 1u);
    EXPECT_FALSE(halves == bank);
    EXPECT_EQ(halves[1][2], bank[1][1]); // sprite 1 read 1:1: each of its pixels twice
    EXPECT_TRUE(fresh(true, {}) == bank);
    EXPECT_TRUE(desktop.questions.empty());

    const auto narrow = run({"import-png", "wide.png", "--bank", "narrow.sbk"});
    EXPECT_EQ(narrow.status, 0);
    EXPECT_TRUE(narrow.err.contains("--wide")) << narrow.err.toStdString();
    EXPECT_FALSE(bytesOf("narrow.sbk").empty());
    const auto wide = run({"import-png", "wide.png", "--wide", "--bank", "wide.sbk"});
    EXPECT_EQ(wide.status, 0);
    EXPECT_TRUE(wide.err.isEmpty()) << wide.err.toStdString();
}

// Sheets drawn elsewhere: an indexed one, and one in colours of the 00/80/FF convention with a
// transparent background, both 1:1, go to SPRITE.BIN in one line.
TEST_F(SpriteSheets, SheetsOfOtherProgramsGoToSpriteBinInOneLine) {
    // Two cells: a diagonal of index 2, then one of index 1; the table is no palette of ours.
    SpriteBank expected{};
    QImage indexed(16, 16, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(1, 2, 3), qRgb(200, 0, 0)});
    indexed.fill(0);
    for (int y = 0; y < 16; ++y) {
        indexed.setPixel(y % 8, y, 2);
        indexed.setPixel(8 + y % 8, y, 1);
        expected[1][y * 8 + y % 8] = Pen(2);
        expected[2][y * 8 + y % 8] = Pen(1);
    }
    ASSERT_TRUE(indexed.save(path("indexed.png")));
    ASSERT_TRUE(QDir(folder.path()).mkpath("sheet") && QDir(folder.path()).mkpath("bank"));
    const auto result =
        run({"import-png", "indexed.png", "--binary", "SPRITE.BIN", "--c", "sheet/sprites"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(bytesOf("SPRITE.BIN"), spriteBinaryFile(expected));
    // The C is export's of the same bank.
    ASSERT_TRUE(platform::writeFileWhole(path("expected.sbk"),
                                         saveSpriteBank(expected, cpc::Default_Inks)));
    EXPECT_EQ(run({"export", "expected.sbk", "--c", "bank/sprites"}).status, 0);
    for (const char* file : {"sprites.c", "sprites.h"}) {
        EXPECT_FALSE(bytesOf(QString("sheet/") + file).empty()) << file;
        EXPECT_EQ(bytesOf(QString("sheet/") + file), bytesOf(QString("bank/") + file)) << file;
    }

    // Under the default inks, bright white (26) is pen 4 and bright yellow (24) pen 1; the
    // transparent background is pen 0.
    QImage colors(16, 16, QImage::Format_ARGB32);
    colors.fill(Qt::transparent);
    SpriteBank fromColors{};
    for (int y = 0; y < 16; ++y) {
        colors.setPixel(y % 8, y, qRgb(0xFF, 0xFF, 0xFF));
        colors.setPixel(8 + y % 8, y, qRgb(0xFF, 0xFF, 0x00));
        fromColors[1][y * 8 + y % 8] = Pen(4);
        fromColors[2][y * 8 + y % 8] = Pen(1);
    }
    ASSERT_TRUE(colors.save(path("colors.png")));
    ASSERT_TRUE(QImageReader(path("colors.png")).read().hasAlphaChannel());
    const auto fromRgb = run({"import-png", "colors.png", "--binary", "RGB.BIN"});
    EXPECT_EQ(fromRgb.status, 0) << fromRgb.err.toStdString();
    EXPECT_EQ(bytesOf("RGB.BIN"), spriteBinaryFile(fromColors));
}

// A table of sheets the window refuses: each says why, and the bank and its history stay.
TEST_F(SpriteSheets, RefusedSheetsSayWhyAndChangeNothing) {
    const auto save = [&](const QImage& image, const QString& name) {
        ASSERT_TRUE(image.save(path(name), "png"));
    };
    QImage odd(12, 16, QImage::Format_RGB32);
    odd.fill(qRgb(0, 0, 0x80));
    save(odd, "odd.png");
    QImage big(256, 256, QImage::Format_Indexed8);
    big.setColorTable({qRgb(0, 0, 0)});
    big.fill(0);
    save(big, "big.png");
    QImage foreign(8, 32, QImage::Format_RGB32);
    foreign.fill(qRgb(0x12, 0x34, 0x56));
    save(foreign, "foreign.png");
    ASSERT_TRUE(platform::writeFileWhole(path("text.png"), std::string_view("not a picture")));
    Bytes cut = bytesOf("foreign.png");
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(platform::writeFileWhole(path("cut.png"), cut));

    const struct {
        const char* file;
        bool wide;
        const char* message;
    } cases[] = {
        {"odd.png", false, "La planche mesure 12 × 16 pixels"},
        {"odd.png", true, "La planche mesure 12 × 16 pixels"},
        {"big.png", false, "La planche mesure 256 × 256 pixels : plus que 128 sprites."},
        {"foreign.png", false, "Couleurs de la planche absentes de la palette : #123456 (case 1)."},
        {"text.png", false, "Ce fichier n'est pas une image PNG."},
        {"cut.png", false, "L'image PNG est incomplète."},
    };
    openArt();
    const auto before = window.model().spriteBank();
    const int steps = history()->count();
    for (const auto& c : cases) {
        desktop.messages.clear();
        importSheet(c.file, c.wide);
        ASSERT_EQ(desktop.messages.size(), 1u) << c.file;
        EXPECT_TRUE(desktop.messages[0].text.startsWith(c.message))
            << desktop.messages[0].text.toStdString();
        EXPECT_EQ(window.model().spriteBank(), before) << c.file;
        EXPECT_EQ(history()->count(), steps) << c.file;
    }

    // Two cells from sprite 127 would pass the last one.
    QImage two(8, 32, QImage::Format_Indexed8);
    two.setColorTable({qRgb(0, 0, 0), qRgb(0, 0, 0)});
    two.fill(1);
    save(two, "two.png");
    while (window.model().currentSprite() < Last_Editable_Sprite)
        trigger("nextSprite");
    desktop.messages.clear();
    importSheet("two.png");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "La planche a 2 sprites : depuis le sprite 127, ils ne "
                                        "tiennent pas jusqu'au sprite 127.");
    EXPECT_EQ(window.model().spriteBank(), before);

    // The command line refuses them too, writing nothing, in one line of its own: a sheet whose
    // pixel data is damaged makes libpng speak on stderr too.
    const auto refused = run({"import-png", "foreign.png", "--bank", "out.sbk"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("#123456 (case 1)")) << refused.err.toStdString();
    Bytes damaged = bytesOf("foreign.png");
    const auto data = std::search(damaged.begin(), damaged.end(), "IDAT", std::next("IDAT", 4));
    ASSERT_NE(data, damaged.end());
    data[6] ^= 0xFF;
    ASSERT_TRUE(platform::writeFileWhole(path("damaged.png"), damaged));
    const auto unreadable = run({"import-png", "damaged.png", "--bank", "out.sbk"});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "quillsmithery: damaged.png : L'image PNG n'a pas pu être lue.\n");
    for (const QStringList& wrong :
         {QStringList{"import-png", "two.png", "--bank", "out.sbk", "--first", "128"},
          QStringList{"export", "art.sbk", "--png", "out.png", "--columns", "0"}}) {
        const auto result = run(wrong);
        EXPECT_EQ(result.status, 2) << wrong.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("un nombre de 1 à")) << result.err.toStdString();
    }
    EXPECT_TRUE(bytesOf("out.sbk").empty());
    EXPECT_TRUE(bytesOf("out.png").empty());
}

// A whole sheet whose text chunk takes it past 4 MB: too large for a sheet, never incomplete;
// and one of too many pixels says so from its first bytes, however long it is.
TEST_F(SpriteSheets, LongSheetFilesAreTooLargeNotIncomplete) {
    QImage cells(16, 16, QImage::Format_Indexed8);
    cells.setColorTable({qRgb(0, 0, 0)});
    cells.fill(0);
    QByteArray text(8 << 20, 'a');
    QRandomGenerator random(7);
    for (char& c : text)
        c = char('a' + random.bounded(26)); // letters that no compression takes under 4 MB
    QImageWriter writer(path("long.png"), "png");
    writer.setText("Comment", QString::fromLatin1(text));
    ASSERT_TRUE(writer.write(cells));
    ASSERT_GT(QFileInfo(path("long.png")).size(), 4 << 20);
    QImage wide(4096, 4096, QImage::Format_RGB32);
    wide.fill(Qt::black);
    ASSERT_TRUE(wide.save(path("wide.png")));

    const QString tooLarge = QString("Le fichier PNG est trop gros pour une planche : plus de %1 "
                                     "Ko.")
                                 .arg(Longest_Sheet_File >> 10);
    openArt();
    const auto before = window.model().spriteBank();
    for (const auto& [file, message] :
         {std::pair{"long.png", tooLarge},
          std::pair{"wide.png",
                    QString("La planche mesure 4096 × 4096 pixels : plus que 128 sprites.")}}) {
        desktop.messages.clear();
        importSheet(file);
        ASSERT_EQ(desktop.messages.size(), 1u) << file;
        EXPECT_EQ(desktop.messages[0].text, message);
        EXPECT_EQ(window.model().spriteBank(), before) << file;
        const auto result = run({"import-png", file, "--bank", "out.sbk"});
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_EQ(result.err, QString("quillsmithery: %1 : %2\n").arg(file, message));
    }
    EXPECT_TRUE(bytesOf("out.sbk").empty());
}

// The sheet goes in from the current sprite, its inks too, and one undo takes all of it back.
TEST_F(SpriteSheets, ImportIsOneUndoStepFromTheCurrentSprite) {
    QImage sheet(24, 16, QImage::Format_Indexed8);
    sheet.setColorTable({qRgb(0, 0, 0), qRgb(0xFF, 0, 0), qRgb(0, 0x80, 0)});
    sheet.fill(1);
    for (int y = 0; y < 16; ++y)
        sheet.setPixel(16, y, 2);
    ASSERT_TRUE(sheet.save(path("three.png")));
    openArt();
    const auto before = window.model().spriteBank();
    trigger("nextSprite");
    trigger("nextSprite"); // sprite 3
    const int steps = history()->count();
    importSheet("three.png", false, true);
    EXPECT_EQ(history()->count(), steps + 1);
    EXPECT_EQ(history()->undoText(), "Importer une planche");
    const auto& after = window.model().spriteBank();
    Sprite red;
    red.fill(Pen(1));
    EXPECT_EQ(after[3], red);
    EXPECT_EQ(after[4], red);
    EXPECT_EQ(after[5][0], Pen(2));
    EXPECT_EQ(after[6], before[6]);
    EXPECT_EQ(window.model().palette()[1], FirmwareColor(6));
    EXPECT_EQ(window.model().palette()[2], FirmwareColor(9));
    EXPECT_EQ(window.model().palette()[0], palette[0]); // index 0 is not in the sheet

    history()->undo();
    EXPECT_EQ(window.model().spriteBank(), before);
    EXPECT_EQ(window.model().palette(), palette);
    history()->redo();
    EXPECT_EQ(window.model().spriteBank()[4], red);

    // Cancelled, the dialog leaves everything as it is; an empty bank has no sheet to export.
    answerSheetDialog({}, false, false);
    trigger("importSheet");
    EXPECT_EQ(history()->count(), steps + 1);
    desktop.yesNoAnswers = {true};
    desktop.saveChoices = {platform::SaveChoice::Discard};
    trigger("m01");
    desktop.messages.clear();
    trigger("exportSheet");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, Empty_Sheet_Text);
}

} // namespace
} // namespace quill::ui
