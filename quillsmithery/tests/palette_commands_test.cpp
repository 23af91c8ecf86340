#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/tests/full_disc.h"
#include "quillsmithery/model/bank_file.h"
#include "shared/model/palette_file.h"
#include "shared/ui/palette_window.h"

#include <QPushButton>

namespace quill::ui {
namespace {

using cpc::ui::ColorGrid;
using cpc::ui::PaletteWindow;
using cpc::ui::PenRow;

std::vector<int> numbers(const Palette& palette) {
    std::vector<int> result;
    for (FirmwareColor color : palette)
        result.push_back(color.number());
    return result;
}

class PaletteCommands : public EditorFixture {
protected:
    PaletteWindow* openPalette() {
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        auto* palette = window.findChild<PaletteWindow*>("Form1");
        EXPECT_NE(palette, nullptr);
        return palette;
    }
    void clickPen(PaletteWindow* palette, int pen) {
        QTest::mouseClick(palette->findChild<PenRow*>("col"), Qt::LeftButton, {},
                          PenRow::cellRect(pen).center());
    }
    void clickColor(PaletteWindow* palette, int color) {
        QTest::mouseClick(palette->findChild<ColorGrid*>("pal"), Qt::LeftButton, {},
                          ColorGrid::cellRect(color).center());
    }
    void writeFile(const QString& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(platform::writeFileWhole(path(name), bytes));
    }
};

TEST_F(PaletteCommands, ColourClicksRecolourTheSelectedPenInTheEditorAtOnce) {
    PaletteWindow* palette = openPalette();
    EXPECT_EQ(palette->windowTitle(), "Palette");
    EXPECT_FALSE(window.isInputEnabled());
    EXPECT_TRUE(palette->isEnabled());
    pressCell(0, Qt::LeftButton);
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(window.model().pasteEnabled());
    EXPECT_EQ(window.model().sprite(1)[0], Pen(0));

    clickColor(palette, 3); // before any pen click: pen 0
    EXPECT_EQ(window.model().palette()[0], FirmwareColor(3));
    EXPECT_EQ(gridColor(0), QColor(0x84, 0x00, 0x00));

    clickPen(palette, 5);
    clickColor(palette, 3);
    clickColor(palette, 20);
    std::vector<int> expected = numbers(cpc::Default_Inks);
    expected[0] = 3;
    expected[5] = 20;
    EXPECT_EQ(numbers(window.model().palette()), expected);
}

TEST_F(PaletteCommands, PaletteChangeRepaintsGridThumbnailsAndIndicators) {
    pressCell(9, Qt::LeftButton); // pen 1
    PaletteWindow* palette = openPalette();
    clickPen(palette, 1);
    clickColor(palette, 9);
    const QColor green(0x00, 0x84, 0x00);
    EXPECT_EQ(gridColor(9), green);
    EXPECT_EQ(thumbnailColor(0, 1, 1), green);
    EXPECT_EQ(indicatorColor("col1"), green);
    EXPECT_EQ(window.model().sprite(1)[9], Pen(1));
}

TEST_F(PaletteCommands, ResetRestoresTheDefaultsAndKeepsTheSelection) {
    PaletteWindow* palette = openPalette();
    clickPen(palette, 7);
    clickColor(palette, 13);
    QTest::mouseClick(palette->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(window.model().palette(), cpc::Default_Inks);
    EXPECT_EQ(palette->selectedPen(), Pen(7));
}

TEST_F(PaletteCommands, ReopenedWindowShowsTheEditorsPensAndPenZero) {
    PaletteWindow* palette = openPalette();
    clickPen(palette, 2);
    clickColor(palette, 26);
    QTest::mouseClick(palette->findChild<QPushButton*>("Command3"), Qt::LeftButton); // OK
    EXPECT_TRUE(window.isInputEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<PaletteWindow*>("Form1"), nullptr);

    palette = openPalette();
    EXPECT_EQ(palette->pens()[2], FirmwareColor(26));
    EXPECT_EQ(palette->selectedPen(), Pen(0));
}

TEST_F(PaletteCommands, PaletteListingIsWrittenWithTheEditorsTexts) {
    PaletteWindow* palette = openPalette();
    desktop.fileAnswers = {path("ink.bas")};
    QTest::mouseClick(palette->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    ASSERT_EQ(desktop.saveDialogs.size(), 1u);
    EXPECT_EQ(desktop.saveDialogs[0].title, "Générer le code Basic");
    EXPECT_EQ(desktop.saveDialogs[0].filter, "Fichiers Basic|*.bas");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Code Basic généré");
    const auto bytes = platform::readFileStart(path("ink.bas"), 1000).value();
    EXPECT_EQ(bytes.size(), 156u);
}

TEST_F(PaletteCommands, FullDiscKeepsTheOldPaletteListing) {
    PaletteWindow* palette = openPalette();
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("ink.bas"), 60, [&] {
        QTest::mouseClick(palette->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    });
}

// Pen 0 black, the usual CPC background: the grid still shows its lines. Pen 0 white: the
// thumbnails keep a frame apart from the window's background.
TEST_F(PaletteCommands, GridAndThumbnailsStayReadableWhateverPenZeroIs) {
    PaletteWindow* palette = openPalette();
    clickColor(palette, 0);
    const QImage grid = this->grid()->grab().toImage();
    const QRect cell = SpriteGrid::cellRect(0);
    EXPECT_EQ(grid.pixelColor(cell.center()), QColor(Qt::black));
    EXPECT_NE(grid.pixelColor(cell.right(), cell.center().y()), QColor(Qt::black));

    clickColor(palette, 26);
    const QImage list = this->list()->grab().toImage();
    const QRect thumb = SpriteList::thumbnailRect(1);
    const QColor frame = list.pixelColor(thumb.left() + 9, thumb.center().y());
    EXPECT_EQ(thumbnailColor(1, 0, 0), QColor(0xF4, 0xF4, 0xF4));
    EXPECT_NE(frame, thumbnailColor(1, 0, 0));
    EXPECT_NE(frame, list.pixelColor(thumb.left() + 2, thumb.center().y())); // the background
}

// Arrows move over the cells, Space or Enter acts as a click, and screen readers hear the cell.
TEST_F(PaletteCommands, PaletteCellsWorkFromTheKeyboard) {
    PaletteWindow* palette = openPalette();
    auto* pens = palette->findChild<PenRow*>("col");
    auto* colors = palette->findChild<ColorGrid*>("pal");
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pens, Qt::Key_Right);
    EXPECT_EQ(pens->accessibleName(), "Encre 3 : couleur 6");
    QTest::keyClick(pens, Qt::Key_Space);
    EXPECT_EQ(palette->selectedPen(), Pen(3));

    QTest::keyClick(colors, Qt::Key_Down); // colour 9
    QTest::keyClick(colors, Qt::Key_Right);
    EXPECT_EQ(colors->accessibleName(), "Couleur 10 : Turquoise \u2014 RGB : 00 84 84");
    QTest::keyClick(colors, Qt::Key_Return);
    EXPECT_EQ(window.model().palette()[3], FirmwareColor(10));
    EXPECT_EQ(pens->accessibleName(), "Encre 3 : couleur 10");
}

TEST_F(PaletteCommands, DialogsOpenOverTheEditorAndCloseWithEscape) {
    window.move(200, 150);
    for (const char* opener : {"Command1", "m32"}) {
        if (QString(opener).startsWith('m'))
            trigger(opener);
        else
            QTest::mouseClick(child<QPushButton>(opener), Qt::LeftButton);
        auto* dialog = window.findChild<cpc::ui::FixedDialog*>();
        ASSERT_NE(dialog, nullptr) << opener;
        const QPoint offset = dialog->geometry().center() - window.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 4) << opener; // centres round down
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(window.isInputEnabled()) << opener;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.findChild<cpc::ui::FixedDialog*>(), nullptr) << opener;
    }
}

TEST_F(PaletteCommands, AboutBoxKeepsTheEditorDisabledUntilOk) {
    trigger("m32");
    auto* about = window.findChild<QWidget*>("Form3");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "A propos de Quillsmithery");
    EXPECT_FALSE(window.isInputEnabled());
    QTest::mouseClick(about->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(window.isInputEnabled());
}

TEST_F(PaletteCommands, ChargerTakesOnlyWholePaletteFiles) {
    Palette other;
    other.fill(FirmwareColor(13));
    auto defaults = cpc::savePaletteFile(cpc::Default_Inks);
    writeFile("default.col", defaults);
    writeFile("short.col", {defaults.begin(), defaults.begin() + 16});
    writeFile("long.col", [&] {
        auto b = defaults;
        b.push_back(0);
        return b;
    }());
    writeFile("badcolor.col", [&] {
        auto b = defaults;
        b[4] = 27;
        return b;
    }());
    writeFile("grey.col", cpc::savePaletteFile(other));

    for (const char* refused : {"short.col", "long.col", "badcolor.col"}) {
        desktop.messages.clear();
        desktop.fileAnswers = {path(refused)};
        QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);
        ASSERT_EQ(desktop.messages.size(), 1u) << refused;
        EXPECT_EQ(desktop.messages[0].text, "Le fichier sélectionné n'est pas un format de palette "
                                            "reconnu. Impossible d'ouvrir le fichier.");
        EXPECT_EQ(desktop.messages[0].title, "Fichier inconnu.");
        EXPECT_EQ(window.model().palette(), cpc::Default_Inks) << refused;
    }

    desktop.fileAnswers = {path("grey.col"), path("default.col")};
    QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);
    EXPECT_EQ(window.model().palette(), other);
    EXPECT_EQ(desktop.openDialogs.back().title, "Charger une palette");
    QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);
    EXPECT_EQ(window.model().palette(), cpc::Default_Inks);
}

TEST_F(PaletteCommands, ImporterChangesColoursButNoPen) {
    Palette imported = cpc::Default_Inks;
    imported[1] = FirmwareColor(6);
    writeFile("other.sbk", saveSpriteBank({}, imported));
    pressCell(0, Qt::LeftButton);
    const SpriteBank before = window.model().spriteBank();

    desktop.fileAnswers = {path("other.sbk")};
    QTest::mouseClick(child<QPushButton>("Command6"), Qt::LeftButton);
    EXPECT_EQ(desktop.openDialogs.back().title,
              "Importer une palette depuis une banque de sprites");
    EXPECT_EQ(window.model().palette(), imported);
    EXPECT_EQ(window.model().spriteBank(), before);
    EXPECT_EQ(gridColor(0), QColor(0xF4, 0x00, 0x00));
    EXPECT_EQ(thumbnailColor(0, 0, 0), QColor(0xF4, 0x00, 0x00));

    auto bad = saveSpriteBank({}, imported);
    bad[50] = 30;
    writeFile("bad.sbk", bad);
    desktop.fileAnswers = {path("bad.sbk")};
    QTest::mouseClick(child<QPushButton>("Command6"), Qt::LeftButton);
    EXPECT_EQ(desktop.messages.back().title, "Fichier inconnu.");
    EXPECT_EQ(window.model().palette(), imported);
}

} // namespace
} // namespace quill::ui
