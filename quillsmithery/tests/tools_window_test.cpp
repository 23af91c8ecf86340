#include "editor_fixture.h"
#include "platform/file_io.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/drawing_tools.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <functional>

namespace quill::ui {
namespace {

constexpr int at(int column, int row) {
    return row * Sprite_Columns + column;
}

const QColor Yellow(0xF4, 0xF4, 0x00), Blue(0x00, 0x00, 0x84), Black(0x00, 0x00, 0x00);

class Tools : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    const Sprite& shown() { return window.model().sprite(window.model().currentSprite()); }
    std::vector<int> cellsOf(Pen pen) {
        std::vector<int> cells;
        for (int p = 0; p < Sprite_Pixels; ++p)
            if (shown()[p] == pen) cells.push_back(p);
        return cells;
    }
    static std::vector<int> sorted(std::vector<int> cells) {
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        return cells;
    }
    // The last change is one step of the history named `step`: undone it gives `before` back,
    // redone what it made.
    void expectOneStep(const QString& step, const Sprite& before) {
        const Sprite after = shown();
        QAction* undo = child<QAction>("undo");
        EXPECT_EQ(undo->text(), "Annuler " + step);
        undo->trigger();
        EXPECT_EQ(shown(), before) << step.toStdString();
        child<QAction>("redo")->trigger();
        EXPECT_EQ(shown(), after) << step.toStdString();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&window, key, modifiers);
    }
};

// Events come as the pointer moves: one event from the first cell to the last paints the line
// between, whichever button is held.
TEST_F(Tools, APencilStrokeJoinsThePointersPositions) {
    pickPen(5, Qt::RightButton);
    for (const auto& [button, pen] :
         {std::pair{Qt::LeftButton, Pen(1)}, std::pair{Qt::RightButton, Pen(5)}}) {
        clickThumbnail(button == Qt::LeftButton ? 0 : 1);
        stroke({0, Sprite_Pixels - 1}, button);
        EXPECT_EQ(cellsOf(pen), lineCells(0, Sprite_Pixels - 1));
        EXPECT_EQ(cellsOf(pen).size(), 16u);
        EXPECT_EQ(gridColor(at(3, 7)), pen == Pen(1) ? Yellow : Black);
        expectOneStep("Peinture", Sprite{});
    }
    // Back and forth over the grid: each move joined to the one before.
    clickThumbnail(2);
    stroke({at(0, 0), at(7, 0), at(7, 3)});
    EXPECT_EQ(cellsOf(Pen(1)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 15, 23, 31}));
}

// A stroke whose release never came (let go outside the window) is ended by the next press,
// on another sprite by then: it stays one step of the sprite it painted.
TEST_F(Tools, AStrokeEndedByTheNextPressIsAStepOfItsOwnSprite) {
    pressCell(at(0, 0), Qt::LeftButton);
    clickThumbnail(1);
    stroke({at(3, 3)});
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
    trigger("undo");
    EXPECT_EQ(window.model().sprite(2), Sprite{});
    EXPECT_TRUE(isUsed(window.model().sprite(1)));
    trigger("undo");
    EXPECT_EQ(window.model().sprite(1), Sprite{});
}

TEST_F(Tools, LineShowsWhileDraggedAndIsDrawnOnRelease) {
    key(Qt::Key_L);
    EXPECT_TRUE(child<QAction>("toolLine")->isChecked());
    EXPECT_FALSE(child<QAction>("toolPencil")->isChecked());
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::vector<int> cells;
    } cases[] = {
        {{}, lineCells(at(0, 0), at(2, 7))},
        {Qt::ShiftModifier,
         {at(0, 0), at(0, 1), at(0, 2), at(0, 3), at(0, 4), at(0, 5), at(0, 6), at(0, 7)}},
    };
    for (const auto& c : cases) {
        child<QAction>("m11")->trigger();
        const Sprite before = shown();
        QTest::mousePress(grid(), Qt::LeftButton, c.modifiers, SpriteGrid::cellRect(0).center());
        moveTo(at(5, 2), Qt::LeftButton, c.modifiers);
        moveTo(at(2, 7), Qt::LeftButton, c.modifiers);
        // Only the preview: the grid shows the line, the bank does not have it yet.
        EXPECT_EQ(shown(), before);
        for (int cell : c.cells)
            EXPECT_EQ(gridColor(cell), Yellow) << cell;
        EXPECT_EQ(gridColor(at(5, 2)), Blue);
        QTest::mouseRelease(grid(), Qt::LeftButton, c.modifiers,
                            SpriteGrid::cellRect(at(2, 7)).center());
        EXPECT_EQ(cellsOf(Pen(1)), c.cells);
        expectOneStep("Ligne", before);
    }
}

TEST_F(Tools, RectangleOutlineOrFilledWithShift) {
    key(Qt::Key_U);
    for (const auto& [modifiers, style] :
         {std::pair{Qt::KeyboardModifiers{}, RectangleStyle::Outline},
          std::pair{Qt::KeyboardModifiers{Qt::ShiftModifier}, RectangleStyle::Filled}}) {
        child<QAction>("m11")->trigger();
        const Sprite before = shown();
        // Pen 0 over pen 0 changes nothing and makes no step.
        pickPen(0, Qt::RightButton);
        stroke({at(6, 9), at(2, 12), at(1, 3)}, Qt::RightButton, modifiers);
        EXPECT_EQ(shown(), before);
        EXPECT_NE(child<QAction>("undo")->text(), "Annuler Rectangle");
        pickPen(7, Qt::RightButton);
        stroke({at(6, 9), at(2, 12), at(1, 3)}, Qt::RightButton, modifiers);
        EXPECT_EQ(cellsOf(Pen(7)), rectangleCells(at(6, 9), at(1, 3), style));
        EXPECT_EQ(thumbnailColor(0, 1, 3), gridColor(at(1, 3)));
        expectOneStep("Rectangle", before);
    }
}

TEST_F(Tools, FillStaysInsideItsPenAndItsSprite) {
    // Sprite 2 as a neighbour that must not change.
    clickThumbnail(1);
    stroke({at(0, 0)});
    clickThumbnail(0);
    // A wall of pen 1 across row 4: the fill below it leaves rows 0..4.
    stroke({at(0, 4), at(7, 4)});
    key(Qt::Key_G);
    pickPen(9, Qt::RightButton);
    const Sprite walled = shown();
    QTest::mousePress(grid(), Qt::RightButton, {}, SpriteGrid::cellRect(at(3, 10)).center());
    EXPECT_EQ(cellsOf(Pen(9)), rectangleCells(at(0, 5), at(7, 15), RectangleStyle::Filled));
    EXPECT_EQ(cellsOf(Pen(1)).size(), 8u);
    expectOneStep("Remplissage", walled);

    child<QAction>("m11")->trigger();
    QTest::mousePress(grid(), Qt::LeftButton, {}, SpriteGrid::cellRect(at(7, 15)).center());
    EXPECT_EQ(cellsOf(Pen(1)).size(), std::size_t(Sprite_Pixels));
    EXPECT_EQ(thumbnailColor(0, 4, 4), Yellow);
    EXPECT_EQ(cellsOf(Pen(0)).size(), 0u);
    EXPECT_EQ(std::count(window.model().sprite(2).begin(), window.model().sprite(2).end(), Pen(1)),
              1);
    EXPECT_FALSE(isUsed(window.model().sprite(3)));
}

TEST_F(Tools, PickerSetsThePenOfTheButtonUsedAndAltPicksWithAnyTool) {
    pickPen(6, Qt::LeftButton);
    stroke({at(2, 2)});
    pickPen(3, Qt::LeftButton);
    stroke({at(4, 4)});
    const Sprite painted = shown();
    const struct {
        const char* tool;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButton button;
        int cell;
        const char* indicator;
        int pen;
    } cases[] = {
        {"toolPicker", {}, Qt::RightButton, at(2, 2), "col2", 6},
        {"toolPicker", {}, Qt::LeftButton, at(0, 0), "col1", 0},
        {"toolPencil", Qt::AltModifier, Qt::LeftButton, at(4, 4), "col1", 3},
        {"toolFill", Qt::AltModifier, Qt::RightButton, at(0, 0), "col2", 0},
        {"toolRectangle", Qt::AltModifier, Qt::RightButton, at(2, 2), "col2", 6},
    };
    for (const auto& c : cases) {
        child<QAction>(c.tool)->trigger();
        stroke({c.cell}, c.button, c.modifiers);
        EXPECT_EQ(child<PenIndicator>(c.indicator)->accessibleName().section(' ', -1),
                  QString::number(c.pen))
            << c.tool;
        EXPECT_EQ(shown(), painted) << c.tool;
    }
    EXPECT_FALSE(child<QAction>("undo")->text().contains("Rectangle"));
}

TEST_F(Tools, ShiftsWrapAroundAndAreNamedSteps) {
    stroke({at(0, 0), at(2, 0)});
    stroke({at(7, 15)});
    const Sprite start = shown();
    const struct {
        Qt::Key key, opposite;
        const char* step;
        int turn;
        int movedCorner; // where pixel (0, 0) goes
    } cases[] = {
        {Qt::Key_Left, Qt::Key_Right, "Décaler vers la gauche", Sprite_Columns, at(7, 0)},
        {Qt::Key_Right, Qt::Key_Left, "Décaler vers la droite", Sprite_Columns, at(1, 0)},
        {Qt::Key_Up, Qt::Key_Down, "Décaler vers le haut", Sprite_Rows, at(0, 15)},
        {Qt::Key_Down, Qt::Key_Up, "Décaler vers le bas", Sprite_Rows, at(0, 1)},
    };
    for (const auto& c : cases) {
        key(c.key, Qt::ControlModifier);
        EXPECT_EQ(shown(), shifted(start, Shift(&c - cases))) << c.step;
        EXPECT_EQ(shown()[c.movedCorner], Pen(1)) << c.step;
        EXPECT_EQ(gridColor(c.movedCorner), Yellow) << c.step;
        QAction* undo = child<QAction>("undo");
        EXPECT_EQ(undo->text(), QString("Annuler ") + c.step);
        undo->trigger();
        EXPECT_EQ(shown(), start) << c.step;
        child<QAction>("redo")->trigger();
        key(c.opposite, Qt::ControlModifier);
        EXPECT_EQ(shown(), start) << c.step;
        for (int i = 0; i < c.turn; ++i)
            key(c.key, Qt::ControlModifier);
        EXPECT_EQ(shown(), start) << c.step;
    }
}

TEST_F(Tools, MirrorDrawingPaintsBothHalvesInOneStep) {
    QAction* mirror = child<QAction>("mirrorDrawing");
    ASSERT_TRUE(mirror->isCheckable());
    mirror->trigger();
    const struct {
        const char* tool;
        std::vector<int> dragged;
        const char* step;
        std::vector<int> painted;
    } cases[] = {
        {"toolPencil", {at(0, 1), at(2, 3)}, "Peinture", {at(0, 1), at(1, 2), at(2, 3)}},
        {"toolLine", {at(1, 5), at(5, 9), at(1, 7)}, "Ligne", {at(1, 5), at(1, 6), at(1, 7)}},
        {"toolRectangle",
         {at(0, 10), at(1, 11)},
         "Rectangle",
         {at(0, 10), at(1, 10), at(0, 11), at(1, 11)}},
    };
    for (const auto& c : cases) {
        child<QAction>(c.tool)->trigger();
        const Sprite before = shown();
        stroke(c.dragged);
        std::vector<int> both = c.painted;
        for (int cell : c.painted)
            both.push_back(mirrorCell(cell));
        std::vector<int> added;
        for (int cell : cellsOf(Pen(1)))
            if (before[cell] != Pen(1)) added.push_back(cell);
        EXPECT_EQ(added, sorted(both)) << c.tool;
        EXPECT_EQ(gridColor(mirrorCell(c.painted.back())), Yellow) << c.tool;
        expectOneStep(c.step, before);
    }
    // The fill is not mirrored: it fills the region it is in, which the mirror would not be.
    child<QAction>("toolFill")->trigger();
    const Sprite before = shown();
    pickPen(4, Qt::LeftButton);
    stroke({at(3, 0)});
    EXPECT_EQ(sorted(floodFillCells(before, at(3, 0))), cellsOf(Pen(4)));

    mirror->trigger();
    child<QAction>("toolPencil")->trigger();
    stroke({at(0, 15)});
    EXPECT_EQ(shown()[at(7, 15)], Pen(4));
}

TEST_F(Tools, ToolBarIsExclusiveAboveTheClientAreaAndKeepsTheOldKeys) {
    auto* tools = child<QToolBar>("tools");
    EXPECT_LE(tools->geometry().bottom(), window.centralWidget()->geometry().top());
    EXPECT_EQ(window.centralWidget()->size(), QSize(790, 553));
    const struct {
        Qt::Key key;
        const char* action;
        const char* tip;
    } keys[] = {
        {Qt::Key_L, "toolLine", "Ligne (L)"},       {Qt::Key_U, "toolRectangle", "Rectangle (U)"},
        {Qt::Key_G, "toolFill", "Remplissage (G)"}, {Qt::Key_I, "toolPicker", "Pipette (I)"},
        {Qt::Key_B, "toolPencil", "Crayon (B)"},
    };
    for (const auto& k : keys) {
        key(k.key);
        for (const auto& other : keys)
            EXPECT_EQ(child<QAction>(other.action)->isChecked(), &other == &k) << other.action;
        EXPECT_TRUE(child<QAction>(k.action)->toolTip().startsWith(k.tip)) << k.action;
        EXPECT_FALSE(child<QAction>(k.action)->icon().isNull());
    }
    stroke({0});
    key(Qt::Key_F1);
    EXPECT_EQ(shown()[at(0, 15)], Pen(1));
}

TEST_F(Tools, PageUpAndDownWalkTheBankAndScrollTheList) {
    auto* bar = child<QScrollBar>("bar");
    key(Qt::Key_PageUp);
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_PageDown);
    EXPECT_EQ(window.model().currentSprite(), 21);
    EXPECT_TRUE(window.windowTitle().endsWith("Sprite N° 21 (500-53F)"));
    EXPECT_EQ(bar->value(), 5);
    EXPECT_TRUE(list()->frameShown());
    key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 5);
    bar->setValue(bar->maximum());
    clickThumbnail(18); // sprite 127, the last that can be edited
    key(Qt::Key_PageDown);
    EXPECT_EQ(window.model().currentSprite(), 127);
    bar->setValue(50);
    key(Qt::Key_PageUp);
    EXPECT_EQ(window.model().currentSprite(), 126);
    EXPECT_EQ(bar->value(), 109);
    bar->setValue(1);
    clickThumbnail(0);
    key(Qt::Key_PageDown);
    key(Qt::Key_PageUp);
    key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(Tools, PageDownRestsWhileThePaletteWindowIsOpen) {
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_FALSE(window.isInputEnabled());
    QApplication::setActiveWindow(&window);
    key(Qt::Key_PageDown);
    key(Qt::Key_L);
    EXPECT_TRUE(child<QAction>("toolPencil")->isChecked());
}

class SaveInPlace : public Tools {
protected:
    QString bankName() { return child<QLabel>("bankName")->text(); }
};

TEST_F(SaveInPlace, WritesBackToTheOpenedFileWithoutAsking) {
    Sprite art{};
    art[9] = Pen(3);
    SpriteBank bank{};
    bank[1] = art;
    ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, cpc::Default_Inks)));
    EXPECT_EQ(bankName(), "Sans nom");
    desktop.fileAnswers = {path("art.sbk")};
    key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window.model().sprite(1), art);
    EXPECT_EQ(bankName(), "art.sbk");

    stroke({at(5, 5)});
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
    key(Qt::Key_S, Qt::ControlModifier);
    bank[1][at(5, 5)] = Pen(1);
    EXPECT_EQ(platform::readFileStart(path("art.sbk"), Bank_File_Size + 1),
              saveSpriteBank(bank, cpc::Default_Inks));
    EXPECT_TRUE(desktop.saveDialogs.empty());
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(window.windowTitle().endsWith("*"));

    // A new bank has no file: the name is asked for, then kept.
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(bankName(), "Sans nom");
    desktop.fileAnswers = {path("new.sbk")};
    child<QAction>("saveInPlace")->trigger();
    ASSERT_EQ(desktop.saveDialogs.size(), 1u);
    EXPECT_EQ(desktop.saveDialogs[0].title, "Enregistrer la banque de sprites");
    EXPECT_EQ(bankName(), "new.sbk");
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(desktop.saveDialogs.size(), 1u);
    EXPECT_EQ(platform::readFileStart(path("new.sbk"), Bank_File_Size + 1),
              saveSpriteBank(SpriteBank{}, cpc::Default_Inks));

    // The dialog of "&Enregistrer la banque" stays.
    desktop.fileAnswers = {path("other.sbk")};
    child<QAction>("m03")->trigger();
    EXPECT_EQ(desktop.saveDialogs.size(), 2u);
    EXPECT_EQ(bankName(), "other.sbk");
}

TEST_F(SaveInPlace, AFailureSaysSoAndKeepsTheChanges) {
    desktop.fileAnswers = {path("gone/art.sbk")};
    stroke({0});
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(desktop.saveDialogs.size(), 1u);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("La banque n'a pas été enregistrée"));
    EXPECT_EQ(bankName(), "Sans nom");
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
}

} // namespace
} // namespace quill::ui
