#include "platform/file_io.h"
#include "platform/guide_window.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/access_keys.h"
#include "platform/tests/copy_left_behind.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/opened_file_exports.h"
#include "platform/tests/recent_menu.h"
#include "platform/tests/remembered_window.h"
#include "platform/tests/waiting_fifo.h"
#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_listing.h"
#include "runeloom/ui/main_window.h"
#include "runeloom/ui/symbol_widgets.h"
#include "shared/tests/records_on_disc.h"
#include "shared/tests/source_tools.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace rune::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }

    template <typename T> T* child(const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void clickCell(int pixel) {
        QTest::mouseClick(child<SymbolGrid>("zn"), Qt::LeftButton, {},
                          SymbolGrid::cellRect(pixel).center());
    }
    void clickThumbnail(int k) {
        QTest::mouseClick(child<SymbolList>("ico"), Qt::LeftButton, {},
                          SymbolList::thumbnailRect(k).center());
    }
    void press(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    void trigger(const char* action) { child<QAction>(action)->trigger(); }
    QString rowValue(int row) { return child<QLabel>(QString("nbin_%1").arg(row))->text(); }
    QScrollBar* bar() { return child<QScrollBar>("bar"); }
    QColor cellColor(int pixel) {
        return child<SymbolGrid>("zn")->grab().toImage().pixelColor(
            SymbolGrid::cellRect(pixel).center());
    }
    // The colour of pixel (column c, row r) of thumbnail k.
    QColor thumbnailColor(int k, int c, int r) {
        const QRect thumb = SymbolList::thumbnailRect(k);
        return child<SymbolList>("ico")->grab().toImage().pixelColor(
            thumb.left() + c * thumb.width() / 8 + 2, thumb.top() + r * thumb.height() / 8 + 2);
    }
    QColor codeBackground(int k) {
        return child<SymbolList>("ico")->grab().toImage().pixelColor(
            SymbolList::codeRect(k).topLeft() + QPoint(1, 1));
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    // The window resized so that its client area is `client`, as a user or a maximise does.
    void resizeClient(QSize client) {
        window.resize(client + window.size() - window.centralWidget()->size());
        QApplication::processEvents();
        ASSERT_EQ(window.centralWidget()->size(), client);
    }

    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    MainWindow window{desktop, folder.path()};
};

// Client areas: the default window, half as large again, and a window maximised on a
// 1920 x 1080 screen under its menu bar.
constexpr QSize Default_Client(513, 306), Larger_Client(770, 459), Maximised_Client(1920, 1040);

// Square cells, the largest the grid's room holds, with the zoom's steps of an eighth and never
// below the default 24; a press anywhere in a cell (its first row and column, its middle, its
// last before the next border) toggles that pixel alone, and each row's value stays beside it.
TEST_F(MainWindowTest, GrownOrZoomedTheGridTogglesTheCellUnderThePointer) {
    const struct {
        QSize client;
        int zoom, step;
    } cases[] = {
        {Default_Client, 0, 24},    {Default_Client, 1, 27}, {Default_Client, -1, 24},
        {Larger_Client, 0, 43},     {Larger_Client, -1, 38}, {Maximised_Client, 0, 115},
        {Maximised_Client, 2, 143},
    };
    auto* grid = child<SymbolGrid>("zn");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.client.width() << " x " << c.client.height() << ", zoom " << c.zoom);
        resizeClient(c.client);
        for (int k = 0; k < c.zoom; ++k)
            QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        for (int k = 0; k > c.zoom; --k)
            QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        ASSERT_EQ(grid->cellStep(), c.step);
        EXPECT_EQ(grid->size(), QSize(8 * c.step + 1, 8 * c.step + 1));
        for (int pixel : {0, 7, 9, 56, 63}) {
            const QRect cell = SymbolGrid::cellRect(pixel, c.step);
            for (QPoint at :
                 {cell.topLeft(), cell.center(), cell.topLeft() + QPoint(c.step - 1, c.step - 1)}) {
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    // Sent as it is, since QTest takes (0, 0) for the widget's centre.
                    QMouseEvent click(
                        type, at, grid->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
                    QApplication::sendEvent(grid, &click);
                }
                Glyph expected{};
                expected[pixel] = 1;
                ASSERT_EQ(window.model().current(), expected)
                    << "pixel " << pixel << " at " << at.x() << ", " << at.y();
                trigger("undo");
            }
        }
        if (c.zoom == 0) {
            for (int r = 0; r < 8; ++r) {
                const QRect label = child<QLabel>(QString("nbin_%1").arg(r))->geometry();
                const QRect row = SymbolGrid::cellRect(8 * r, c.step).translated(8, 8);
                EXPECT_EQ(label.center().y(), row.center().y()) << "row " << r;
                EXPECT_GT(label.left(), row.left() + 8 * c.step);
            }
        }
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    }
}

// The layout as drawn, at the start and after the window was maximised and restored; larger,
// more whole rows and columns of thumbnails (never past code 255), each following an edit.
TEST_F(MainWindowTest, ALargerWindowListsMoreSymbolsAndKeepsItsControlsApart) {
    const struct {
        QSize client;
        int columns, count;
    } cases[] = {{Default_Client, 3, 9},
                 {Larger_Client, 4, 16},
                 {Maximised_Client, 12, 132},
                 {Default_Client, 3, 9}};
    auto* list = child<SymbolList>("ico");
    // The controls that touch in the drawn layout (rows' values and buttons sharing a border)
    // may touch at every size; no others meet, and all stay inside the client area.
    const auto meeting = [this] {
        std::set<std::pair<QString, QString>> pairs;
        const auto controls =
            window.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* one : controls) {
            EXPECT_TRUE(window.centralWidget()->rect().contains(one->geometry()));
            for (const QWidget* other : controls)
                if (one != other && one->geometry().intersects(other->geometry()))
                    pairs.emplace(one->objectName(), other->objectName());
        }
        return pairs;
    };
    const auto drawn = meeting();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.width() << " x " << c.client.height());
        resizeClient(c.client);
        EXPECT_EQ(list->columns(), c.columns);
        EXPECT_EQ(list->count(), c.count);
        EXPECT_EQ(bar()->maximum(), Last_Code - c.count + 1);
        EXPECT_EQ(bar()->singleStep(), c.columns);
        const auto now = meeting();
        EXPECT_TRUE(std::includes(drawn.begin(), drawn.end(), now.begin(), now.end()));
        EXPECT_LE(list->geometry().right(), bar()->geometry().left());
        for (int k : {0, c.columns - 1, c.count - 1}) {
            QTest::mouseClick(list, Qt::LeftButton, {},
                              SymbolList::thumbnailRect(k, c.columns).center());
            ASSERT_EQ(window.model().currentSymbol(), list->firstListed() + k);
            trigger("m21");
            clickCell(0);
            const QRect thumb = SymbolList::thumbnailRect(k, c.columns);
            EXPECT_EQ(list->grab().toImage().pixelColor(thumb.topLeft() + QPoint(2, 2)),
                      QColor(Qt::black))
                << "thumbnail " << k;
        }
    }
    EXPECT_EQ(window.centralWidget()->minimumSize(), Default_Client);
    EXPECT_EQ(child<SymbolGrid>("zn")->mapTo(window.centralWidget(), QPoint(0, 0)), QPoint(8, 8));
    EXPECT_EQ(child<SymbolGrid>("zn")->size(), QSize(193, 193));
    EXPECT_EQ(child<QLabel>("nbin_7")->geometry(), QRect(208, 176, 33, 25));
    EXPECT_EQ(child<QPushButton>("Command1")->geometry(), QRect(8, 208, 65, 25));
    EXPECT_EQ(child<QPushButton>("Command8")->geometry(), QRect(104, 256, 97, 25));
    EXPECT_EQ(child<QSpinBox>("code")->geometry(), QRect(48, 283, 57, 21));
    EXPECT_EQ(child<QWidget>("Frame1")->geometry(), QRect(248, 0, 257, 297));
    EXPECT_EQ(list->geometry(), QRect(16, 24, 209, 260));
    EXPECT_EQ(bar()->geometry(), QRect(232, 24, 17, 257));
}

TEST_F(MainWindowTest, ComesBackAsItWasLeft) {
    platform::testing::expectWindowRememberedAcrossRestarts(
        [this] { return std::make_unique<MainWindow>(desktop, folder.path()); });
}

TEST_F(MainWindowTest, StartsEmptyOnSymbol33) {
    EXPECT_EQ(window.windowTitle(), "Runeloom by Tolvane [Symbol 33]");
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(rowValue(r), "0");
    EXPECT_EQ(codeBackground(0), QColor(0, 0, 224));
    EXPECT_EQ(codeBackground(1), QColor(204, 204, 204));
    EXPECT_FALSE(child<QPushButton>("Command3")->isEnabled());
    EXPECT_FALSE(child<QAction>("m13")->isEnabled());
}

TEST_F(MainWindowTest, CellClicksToggleGridRowValueAndThumbnail) {
    clickCell(0);
    EXPECT_EQ(cellColor(0), QColor(Qt::black));
    EXPECT_EQ(rowValue(0), "128");
    EXPECT_EQ(thumbnailColor(0, 0, 0), QColor(Qt::black));
    for (int c = 1; c < 8; ++c)
        clickCell(c);
    EXPECT_EQ(rowValue(0), "255");
    clickCell(7);
    EXPECT_EQ(rowValue(0), "254");
    clickCell(0);
    EXPECT_EQ(cellColor(0), QColor(Qt::white));
    EXPECT_EQ(thumbnailColor(0, 0, 0), QColor(Qt::white));
}

// Drags through cells by the pointer's steps, which may skip cells between two positions.
void drag(QWidget* grid, const std::vector<int>& pixels) {
    QTest::mousePress(grid, Qt::LeftButton, {}, SymbolGrid::cellRect(pixels.front()).center());
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        QMouseEvent move(QEvent::MouseMove, SymbolGrid::cellRect(pixels[i]).center(),
                         grid->mapToGlobal(SymbolGrid::cellRect(pixels[i]).center()), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, SymbolGrid::cellRect(pixels.back()).center());
}

// A drag paints the cells between successive pointer positions as the press made its cell,
// ink or paper, and is taken back as one step.
TEST_F(MainWindowTest, DragGivesEveryCellCrossedThePressedCellsState) {
    QWidget* grid = child<SymbolGrid>("zn");
    drag(grid, {0, 7, 63}); // along row 0, then down column 7
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(rowValue(r), r == 0 ? "255" : "1") << r;
    QAction* undo = child<QAction>("undo");
    EXPECT_EQ(undo->text(), "Undo Toggle Pixel");

    drag(grid, {63, 0}); // pressed on ink: the diagonal back to the top left corner clears
    EXPECT_EQ(rowValue(0), "127");
    EXPECT_EQ(rowValue(3), "1");
    EXPECT_EQ(rowValue(7), "0");

    undo->trigger();
    EXPECT_EQ(rowValue(0), "255");
    EXPECT_EQ(rowValue(7), "1");
    undo->trigger();
    EXPECT_EQ(window.model().current(), Glyph{});
}

// Ctrl+G, or the code field, goes straight to a code: selected and listed, the list scrolled.
TEST_F(MainWindowTest, CodeFieldGoesStraightToACode) {
    auto* field = child<QSpinBox>("code");
    EXPECT_EQ(field->value(), 33);
    EXPECT_EQ(child<QAction>("goToCode")->shortcut(), QKeySequence("Ctrl+G"));
    trigger("goToCode");
    EXPECT_EQ(field->findChild<QLineEdit*>()->selectedText(), "33");
    QTest::keyClicks(field, "200");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window.model().currentSymbol(), 200);
    EXPECT_EQ(window.windowTitle(), "Runeloom by Tolvane [Symbol 200]");
    const int first = child<SymbolList>("ico")->firstListed();
    EXPECT_EQ(bar()->value(), first);
    EXPECT_EQ(codeBackground(200 - first), QColor(0, 0, 224));

    for (const int code : {255, 33}) {
        field->setValue(code);
        EXPECT_EQ(window.model().currentSymbol(), code);
        const int listed = child<SymbolList>("ico")->firstListed();
        EXPECT_TRUE(code >= listed && code < listed + SymbolList::Thumbnails) << code;
    }
    clickThumbnail(4); // the field follows the symbol chosen elsewhere
    EXPECT_EQ(field->value(), 37);
}

// After a code is entered the keyboard goes back to the grid or the list, whichever had it, and
// a click in either takes it: Ctrl+C then copies the symbol, not the field's digits.
TEST_F(MainWindowTest, EnteringACodeGivesTheKeyboardBackToTheSymbol) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* field = child<QSpinBox>("code");
    auto* grid = child<SymbolGrid>("zn");
    auto* list = child<SymbolList>("ico");
    struct Case {
        QWidget* clicked;
        const char* code;
    };
    for (const Case& test : {Case{grid, "66"}, Case{list, "70"}}) {
        if (test.clicked == grid)
            clickCell(0);
        else
            clickThumbnail(2);
        EXPECT_TRUE(test.clicked->hasFocus()) << test.code;
        trigger("goToCode");
        ASSERT_TRUE(field->hasFocus()) << test.code;
        QTest::keyClicks(field, test.code);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(test.clicked->hasFocus()) << test.code;
    }
    trigger("goToCode");
    clickThumbnail(1);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_FALSE(child<QAction>("m13")->isEnabled());
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(child<QAction>("m13")->isEnabled());
}

TEST_F(MainWindowTest, ThumbnailClickSelectsItsSymbol) {
    clickThumbnail(4);
    EXPECT_EQ(window.model().currentSymbol(), 37);
    EXPECT_EQ(window.windowTitle(), "Runeloom by Tolvane [Symbol 37]");
    EXPECT_EQ(codeBackground(4), QColor(0, 0, 224));
    EXPECT_EQ(codeBackground(0), QColor(204, 204, 204));
}

TEST_F(MainWindowTest, ScrollingAwayKeepsEditingTheCurrentSymbol) {
    bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar()->value(), 36);
    EXPECT_EQ(codeBackground(0), QColor(204, 204, 204));
    clickCell(63);
    EXPECT_EQ(window.model().symbols().glyph(33)[63], 1);
    bar()->setValue(bar()->maximum());
    EXPECT_EQ(bar()->value(), 247);
    bar()->setValue(33);
    EXPECT_EQ(thumbnailColor(0, 7, 7), QColor(Qt::black));
}

TEST_F(MainWindowTest, MenuItemsRunTheButtons) {
    clickCell(0);
    trigger("m12"); // Copy
    EXPECT_TRUE(child<QPushButton>("Command3")->isEnabled());
    trigger("m22"); // Rotate
    EXPECT_EQ(window.model().current()[7], 1);
    trigger("m13"); // Paste
    EXPECT_EQ(window.model().current()[0], 1);
    trigger("m23"); // Invert
    EXPECT_EQ(rowValue(0), "127");
    trigger("m21"); // Clear
    EXPECT_EQ(rowValue(0), "0");
    press("Command6"); // Invert button
    EXPECT_EQ(rowValue(3), "255");
}

TEST_F(MainWindowTest, NewEmptiesTheSetButNotTheClipboard) {
    clickThumbnail(8);
    clickCell(10);
    press("Command2");
    bar()->setValue(120);
    desktop.saveChoices = {platform::SaveChoice::Discard}; // the pixel was never saved
    trigger("m01");
    EXPECT_EQ(window.model().symbols(), SymbolSet{});
    EXPECT_EQ(window.model().currentSymbol(), 33);
    EXPECT_EQ(bar()->value(), 33);
    press("Command3");
    EXPECT_EQ(window.model().current()[10], 1);
}

TEST_F(MainWindowTest, SavedSetOpensAgainOnSymbol33) {
    clickThumbnail(2);
    clickCell(5);
    bar()->setValue(90);
    desktop.fileAnswers = {path("set.rlm")};
    trigger("m03");
    EXPECT_EQ(bar()->value(), 33);
    EXPECT_EQ(window.model().currentSymbol(), 35);
    EXPECT_EQ(desktop.saveDialogs.at(0).title, "Save Symbols Definition as...");

    ASSERT_TRUE(QFile::copy(path("set.rlm"), path("set.sym")));
    trigger("m01");
    desktop.fileAnswers = {path("set.sym")};
    trigger("m02");
    EXPECT_EQ(desktop.openDialogs.at(0).filter, "CPC Symbols Files|*.rlm;*.sym");
    EXPECT_EQ(window.model().symbols().glyph(35)[5], 1);
    EXPECT_EQ(window.model().currentSymbol(), 33);
}

TEST_F(MainWindowTest, RefusedFilesChangeNothing) {
    clickCell(1);
    Bytes bytes = saveSymbolSet({});
    bytes[7] = 0x00;
    ASSERT_TRUE(platform::writeFileWhole(path("bad.rlm"), bytes));
    desktop.fileAnswers = {path("bad.rlm")};
    desktop.saveChoices = {platform::SaveChoice::Discard, platform::SaveChoice::Discard};
    trigger("m02");
    trigger("m06"); // no default.rlm in the start folder nor beside the tests' executable
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(desktop.messages[1].text.contains("default.rlm"));
    EXPECT_EQ(window.model().current()[1], 1);
}

TEST_F(MainWindowTest, ResetLoadsTheReferenceSetFromTheStartFolder) {
    SymbolSet reference;
    reference.glyph(40)[0] = 1;
    ASSERT_TRUE(platform::writeFileWhole(path("default.rlm"), saveSymbolSet(reference)));
    clickThumbnail(3);
    trigger("m06");
    EXPECT_EQ(window.model().symbols(), reference);
    EXPECT_EQ(window.model().currentSymbol(), 33);
}

// Both files are smaller than Qt's 16 KB write buffer, where a full disc used to go unseen.
TEST_F(MainWindowTest, FullDiscKeepsTheOldSetAndListing) {
    clickCell(0);
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("set.rlm"), 4096,
                                                           [this] { trigger("m03"); });
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("chars.bas"), 1000,
                                                           [this] { trigger("m08"); });
}

// The listing never replaces the set's own file, opened or saved.
// A FIFO no program reads (the file of a recovered copy may be one) takes no save, at once.
TEST_F(MainWindowTest, SaveIntoAFifoNoProgramReadsIsRefusedAtOnce) {
    platform::testing::expectSaveIntoAFifoNoProgramReadsFails(desktop, path("set.rlm"),
                                                              [this] { trigger("m03"); });
}

TEST_F(MainWindowTest, ListingNeverReplacesTheSetsFile) {
    ASSERT_TRUE(platform::writeFileWhole(path("set.rlm"), saveSymbolSet({})));
    desktop.fileAnswers = {path("set.rlm")};
    trigger("m02");
    const auto writeListing = [this] { trigger("m08"); };
    platform::testing::expectExportOntoOpenedFileRefused(desktop, path("set.rlm"), {},
                                                         platform::Language::English, writeListing);
    desktop.fileAnswers = {path("saved.rlm")};
    trigger("m03");
    platform::testing::expectExportOntoOpenedFileRefused(desktop, path("saved.rlm"), {},
                                                         platform::Language::English, writeListing);
}

// Export as Source writes the whole set, 8 row bytes for each of codes 33..255, as assembler
// or as C by the chosen extension; pasmo, z80asm and sdcc build both into those bytes. Never
// onto the set's own file.
TEST_F(MainWindowTest, SourceOfTheWholeSetBuildsIntoItsRows) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    ASSERT_TRUE(platform::writeFileWhole(path("set.rlm"), saveSymbolSet({})));
    desktop.fileAnswers = {path("set.rlm")};
    trigger("m02");
    clickCell(9); // code 33, row 1: &40
    desktop.fileAnswers = {path("chars.asm"), path("chars.c")};
    trigger("exportSource");
    trigger("exportSource");
    EXPECT_TRUE(desktop.messages.empty());
    Bytes expected(std::size_t{Code_Count} * 8, 0);
    expected[1] = 0x40;
    cpc::testing::expectSourcesBuildInto(folder.path(), "chars.asm", "chars", expected);

    platform::testing::expectExportOntoOpenedFileRefused(desktop, path("set.rlm"), {},
                                                         platform::Language::English,
                                                         [this] { trigger("exportSource"); });
}

// The window's export asks for the range of codes, the whole set offered; a range outside the
// set, or backwards, keeps OK refused.
TEST_F(MainWindowTest, SourceExportsTheRangeOfCodesChosen) {
    desktop.namesAnswers = {{"64", "66"}};
    desktop.fileAnswers = {path("abc.asm")};
    trigger("exportSource");
    ASSERT_EQ(desktop.namesDialogs.size(), 1u);
    EXPECT_EQ(desktop.namesDialogs[0].names, (QStringList{"33", "255"}));
    const auto bytes = platform::readFileStart(path("abc.asm"), 1 << 20).value_or(Bytes{});
    const std::string text(bytes.begin(), bytes.end());
    for (const char* code : {"code_64:", "code_65:", "code_66:"})
        EXPECT_NE(text.find(code), std::string::npos) << code;
    for (const char* code : {"code_63:", "code_67:", "code_33:"})
        EXPECT_EQ(text.find(code), std::string::npos) << code;

    const auto& fault = desktop.namesDialogs[0].fault;
    for (const QStringList& codes : {QStringList{"32", "40"}, QStringList{"40", "256"},
                                     QStringList{"70", "69"}, QStringList{"x", "40"}})
        EXPECT_FALSE(fault(codes).isEmpty()) << codes.join(' ').toStdString();
    EXPECT_TRUE(fault({"33", "255"}).isEmpty());
    EXPECT_TRUE(fault({"90", "90"}).isEmpty());
}

TEST_F(MainWindowTest, ListingGoesOnADiscAsSymbolsBas) {
    clickCell(9);
    desktop.fileAnswers = {path("chars.dsk")};
    trigger("m09");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Disc written: SYMBOLS.BAS.");
    const auto records =
        cpc::disc::testing::recordsOnDisc(path("chars.dsk").toStdString(), "SYMBOLS.BAS");
    EXPECT_EQ(cpc::disc::asciiText(records), symbolListing(window.model().symbols()));
}

TEST_F(MainWindowTest, ListingIsWrittenAndConfirmed) {
    clickThumbnail(4);
    desktop.fileAnswers = {path("chars.bas")};
    trigger("m08");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Basic File Generated.");
    const Bytes written = platform::readFileStart(path("chars.bas"), 1 << 16).value();
    EXPECT_EQ(std::string(written.begin(), written.end()), symbolListing(window.model().symbols()));
    clickThumbnail(1);
    EXPECT_EQ(window.model().currentSymbol(), 34);
}

TEST_F(MainWindowTest, AboutShowsTheCredits) {
    trigger("m31");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "About...");
    EXPECT_TRUE(desktop.messages[0].text.startsWith(
        "..--== Runeloom ==--..\n        Code by Tolvane\n \n"));
}

TEST_F(MainWindowTest, EveryChangeOfASymbolUndoesAndRedoes) {
    auto* undo = child<QAction>("undo");
    auto* redo = child<QAction>("redo");
    EXPECT_FALSE(undo->isEnabled());
    clickCell(0);
    clickCell(1);
    press("Command7"); // Flip H
    EXPECT_EQ(undo->text(), "Undo Flip Horizontal");
    EXPECT_TRUE(window.windowTitle().endsWith("[Symbol 33]*"));
    undo->trigger();
    EXPECT_EQ(rowValue(0), "192");
    undo->trigger();
    EXPECT_EQ(rowValue(0), "128");
    EXPECT_EQ(redo->text(), "Redo Toggle Pixel");
    // Taken back from elsewhere in the list, the step shows its symbol again.
    bar()->setValue(200);
    clickThumbnail(4);
    undo->trigger();
    EXPECT_EQ(window.model().currentSymbol(), 33);
    EXPECT_EQ(child<SymbolList>("ico")->firstListed(), 33);
    EXPECT_EQ(window.model().current(), Glyph{});
    EXPECT_FALSE(window.windowTitle().endsWith("*"));
}

TEST_F(MainWindowTest, QuittingWithUnsavedChangesAsksFirst) {
    clickCell(0);
    desktop.saveChoices = {platform::SaveChoice::Cancel};
    EXPECT_FALSE(window.close());
    EXPECT_EQ(desktop.questions.at(0).text, "The symbols have changed. Save the changes?");
    desktop.saveChoices = {platform::SaveChoice::Save};
    desktop.fileAnswers = {path("set.rlm")};
    EXPECT_TRUE(window.close());
    EXPECT_EQ(platform::readFileStart(path("set.rlm"), 1 << 16),
              saveSymbolSet(window.model().symbols()));
}

// The framed labels used to cut the last digit from 100 up.
TEST_F(MainWindowTest, RowValuesShowWhole) {
    for (int column = 0; column < 8; ++column)
        clickCell(column);
    ASSERT_EQ(rowValue(0), "255");
    auto* label = child<QLabel>("nbin_0");
    EXPECT_LE(label->sizeHint().width(), label->width());
}

TEST_F(MainWindowTest, ThumbnailTooltipsGiveTheCode) {
    EXPECT_EQ(SymbolList::description(65), "65 (&41) : A");
    EXPECT_EQ(SymbolList::description(126), "126 (&7E) : ~");
    EXPECT_EQ(SymbolList::description(200), "200 (&C8)");
}

TEST_F(MainWindowTest, WheelOverTheThumbnailsScrollsTheList) {
    auto* list = child<SymbolList>("ico");
    QWheelEvent wheel(QPointF(20, 20), list->mapToGlobal(QPointF(20, 20)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_GT(bar()->value(), First_Code);
    EXPECT_EQ(list->firstListed(), bar()->value());
}

// No two items of a menu share an access key, the ZX0 items among them.
TEST_F(MainWindowTest, NoTwoItemsOfAMenuShareAnAccessKey) {
    EXPECT_EQ(platform::testing::accessKeyClashes(*window.menuBar()), QStringList());
    for (const char* name : {"zx0", "exportDecoder"})
        EXPECT_FALSE(platform::testing::accessKey(child<QAction>(name)->text()).isNull()) << name;
}

TEST_F(MainWindowTest, GuideOpensInsideTheProgram) {
    trigger("m32");
    auto* guide = window.findChild<platform::GuideWindow*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Runeloom - Overview");
}

// Recent Files: the sets opened and saved (not the reference set of Reset), newest first, still
// there in the next run; an entry opens as Open does, asking first about changes not saved.
TEST_F(MainWindowTest, RecentSetsOpenAgainAsOpenDoes) {
    using namespace platform::testing;
    FreshSettings fresh;
    ASSERT_TRUE(platform::writeFileWhole(path("default.rlm"), saveSymbolSet({})));
    ASSERT_TRUE(platform::writeFileWhole(path("other.rlm"), saveSymbolSet({})));
    clickCell(5);
    desktop.fileAnswers = {path("set.rlm"), path("other.rlm")};
    trigger("m03");
    trigger("m02");
    trigger("m06");
    {
        MainWindow nextRun(desktop, folder.path());
        EXPECT_EQ(shownRecentFiles(recentFilesOf(nextRun)),
                  (QStringList{"&1 other.rlm", "&2 set.rlm", "-", "&Clear List"}));
    }

    clickCell(9);
    shownRecentFiles(recentFilesOf(window));
    desktop.saveChoices = {platform::SaveChoice::Discard};
    chooseRecentFile(window, 2);
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_EQ(window.model().symbols().glyph(33)[5], 1);
    EXPECT_EQ(window.model().symbols().glyph(33)[9], 0);
    EXPECT_EQ(platform::RecentFilesMenu::files(),
              (QStringList{path("set.rlm"), path("other.rlm")}));
}

// "runeloom FILE": the set in the window and first in the list; a file it refuses gets Open's
// message, and the window stays on its empty set.
TEST_F(MainWindowTest, SetNamedAtStartOpensInTheWindow) {
    platform::testing::FreshSettings fresh;
    SymbolSet set;
    set.glyph(33)[0] = 1;
    ASSERT_TRUE(platform::writeFileWhole(path("set.rlm"), saveSymbolSet(set)));
    ASSERT_TRUE(platform::writeFileWhole(path("short.rlm"), Bytes(100, 0xFF)));
    for (const QString& name : QStringList{"set.rlm", "short.rlm"}) {
        platform::RecentFilesMenu::clearList();
        desktop.messages.clear();
        MainWindow started(desktop, folder.path());
        started.show();
        started.openSetFile(path(name));
        const bool good = name == "set.rlm";
        EXPECT_EQ(started.model().symbols().glyph(33)[0], good ? 1 : 0);
        EXPECT_EQ(platform::RecentFilesMenu::files().size(), good ? 1 : 0);
        ASSERT_EQ(desktop.messages.size(), good ? 0u : 1u);
        if (!good) {
            EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Critical);
        }
    }
}

} // namespace
} // namespace rune::ui

namespace rune::ui {
namespace {

// What a killed Runeloom left is recovered, byte for byte, as changes of its file.
TEST(MainWindowRecovery, KilledWindowsSetIsRecoveredAsUnsavedChanges) {
    QDir(platform::recoveryFolder()).removeRecursively();
    platform::ScriptedDesktop desktop;
    std::vector<std::uint8_t> lost;
    QString left;
    {
        MainWindow killed(desktop, QDir::tempPath());
        killed.invertSymbol();
        lost = saveSymbolSet(killed.model().symbols());
        left = platform::testing::copyLeftBehind();
        ASSERT_FALSE(left.isEmpty());
    }
    MainWindow window(desktop, QDir::tempPath());
    desktop.choiceAnswers = {0};
    window.offerRecovery();
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.questions[0].text.startsWith("Unsaved changes to an untitled document"));
    EXPECT_EQ(saveSymbolSet(window.model().symbols()), lost);
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
    EXPECT_TRUE(QFile::exists(left));
    QDir(platform::recoveryFolder()).removeRecursively();
}

} // namespace
} // namespace rune::ui
