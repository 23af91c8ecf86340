#include "editor_fixture.h"
#include "lettered_bank.h"
#include "platform/file_io.h"
#include "quillsmithery/model/bank_file.h"

#include <QScrollBar>
#include <functional>
#include <string>

namespace quill::ui {
namespace {

class SpriteRangeWindow : public EditorFixture {
protected:
    // The bank opened from a file, with its .anim file beside it when there is a text for one.
    void openBank(const SpriteBank& bank, const std::string& animations = {}) {
        ASSERT_TRUE(platform::writeFileWhole(path("walk.sbk"),
                                             saveSpriteBank(bank, window.model().palette())));
        if (!animations.empty()) {
            ASSERT_TRUE(platform::writeFileWhole(path("walk.sbk.anim"), animations));
        }
        desktop.fileAnswers = {path("walk.sbk")};
        trigger("m02");
        ASSERT_TRUE(desktop.messages.empty());
    }
    std::vector<std::uint8_t> bankBytes() {
        return saveSpriteBank(window.model().spriteBank(), window.model().palette());
    }
    std::vector<std::uint8_t> bytesOf(const SpriteBank& bank) {
        return saveSpriteBank(bank, window.model().palette());
    }
    void clickSprite(int sprite, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list(), Qt::LeftButton, modifiers,
                          SpriteList::thumbnailRect(sprite - list()->firstListed()).center());
    }
    // Sprites `from` to `to` chosen as a range, `from` current.
    void chooseRange(int from, int to) {
        clickSprite(from);
        clickSprite(to, Qt::ShiftModifier);
    }
    // A press on one thumbnail, the pointer dragged to another and let go there.
    void dragSprite(int from, int to) {
        const QPoint start = SpriteList::thumbnailRect(from - list()->firstListed()).center();
        const QPoint end = SpriteList::thumbnailRect(to - list()->firstListed()).center();
        QTest::mousePress(list(), Qt::LeftButton, {}, start);
        for (const QPoint& at : {start + QPoint(10, 0), end}) {
            QMouseEvent move(QEvent::MouseMove, at, list()->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(list(), &move);
        }
        QTest::mouseRelease(list(), Qt::LeftButton, {}, end);
    }
    // The last change was one step named `step` that made the bank `after`; undone, the bank
    // file's bytes are those of `before` again, and redone those of `after`.
    void expectOneStep(const QString& step, const SpriteBank& before, const SpriteBank& after) {
        EXPECT_EQ(bankBytes(), bytesOf(after)) << step.toStdString();
        EXPECT_EQ(child<QAction>("undo")->text(), "Annuler " + step);
        trigger("undo");
        EXPECT_EQ(bankBytes(), bytesOf(before)) << step.toStdString();
        trigger("redo");
        EXPECT_EQ(bankBytes(), bytesOf(after)) << step.toStdString();
    }
    QColor numberBackground(int sprite) {
        const QRect number = SpriteList::numberRect(sprite - list()->firstListed());
        return list()->grab().toImage().pixelColor(number.topLeft() + QPoint(1, 1));
    }
};

TEST_F(SpriteRangeWindow, ShiftAndCtrlClicksChooseSpritesTheGridKeepingTheCurrentOne) {
    openBank(bankOf(1, "ABCDEFGHI"));
    const QColor highlight = list()->palette().color(QPalette::Highlight);
    chooseRange(3, 6);
    EXPECT_EQ(window.model().chosenSprites(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(window.model().currentSprite(), 3);
    EXPECT_EQ(numberBackground(5), highlight);
    EXPECT_NE(numberBackground(7), highlight);
    // A range back from the current sprite; Ctrl adds or takes one out, never the current one.
    clickSprite(1, Qt::ShiftModifier);
    EXPECT_EQ(window.model().chosenSprites(), (std::vector<int>{1, 2, 3}));
    clickSprite(9, Qt::ControlModifier);
    clickSprite(2, Qt::ControlModifier);
    clickSprite(3, Qt::ControlModifier);
    EXPECT_EQ(window.model().chosenSprites(), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(window.model().currentSprite(), 3);
    // A plain click is the click it always was: that sprite alone.
    clickSprite(5);
    EXPECT_TRUE(window.model().chosenSprites().empty());
    EXPECT_EQ(window.model().currentSprite(), 5);
    EXPECT_NE(numberBackground(3), highlight);
    // A Ctrl+click from no range starts one from the current sprite; taken out, none is left.
    clickSprite(7, Qt::ControlModifier);
    EXPECT_EQ(window.model().chosenSprites(), (std::vector<int>{5, 7}));
    clickSprite(7, Qt::ControlModifier);
    EXPECT_TRUE(window.model().chosenSprites().empty());
    // Undo goes back to the sprite its step was made on: the range without it is dropped.
    trigger("m11");
    chooseRange(8, 9);
    trigger("undo");
    EXPECT_EQ(window.model().currentSprite(), 5);
    EXPECT_TRUE(window.model().chosenSprites().empty());
}

// Sprites 2, 3 and 4 of the bank with their first two pixels moved to `landing` and the next.
SpriteBank withPixelsMoved(SpriteBank bank, int landing) {
    for (int sprite : {2, 3, 4}) {
        const Sprite pens = bank[sprite];
        bank[sprite] = {};
        bank[sprite][landing] = pens[0];
        bank[sprite][landing + 1] = pens[1];
    }
    return bank;
}

TEST_F(SpriteRangeWindow, TheEditsOfASpriteActOnEverySpriteOfARange) {
    const SpriteBank bank = bankOf(1, "ABCDEF");
    const auto click = [this](const char* button) {
        return [this, button] { QTest::mouseClick(child<QWidget>(button), Qt::LeftButton); };
    };
    const struct {
        std::function<void()> edit;
        QString step;
        SpriteBank before;
        SpriteBank after;
    } cases[] = {
        {click("Command2"), "Effacement des sprites", bank, bankOf(1, "A...EF")},
        {[this] { trigger("m11"); }, "Effacement des sprites", bank, bankOf(1, "A...EF")},
        {click("Command7"), "Retournement horizontal", bank, withPixelsMoved(bank, 120)},
        {[this] { trigger("m23"); }, "Retournement vertical", bank,
         [&] {
             // Pixels 0 and 1 mirrored: 7 and 6.
             SpriteBank flipped = withPixelsMoved(bank, 6);
             for (int sprite : {2, 3, 4})
                 std::swap(flipped[sprite][6], flipped[sprite][7]);
             return flipped;
         }()},
        {[this] { trigger("shiftRight"); }, "Décaler vers la droite", bank,
         withPixelsMoved(bank, 1)},
        // The cut is a step of its own, the paste from sprite 10 another.
        {[this] {
             trigger("m13");
             clickSprite(10);
             trigger("m15");
         },
         "Coller", bankOf(1, "A...EF"), bankOf(1, "A...EF...BCD")},
    };
    for (const auto& c : cases) {
        desktop.saveChoices = {platform::SaveChoice::Discard};
        openBank(bank);
        desktop.questions.clear();
        chooseRange(2, 4);
        c.edit();
        expectOneStep(c.step, c.before, c.after);
        EXPECT_TRUE(desktop.questions.empty()) << c.step.toStdString();
    }
}

// The copy made last is the one pasted: a range copied after a region pastes as sprites, a
// region copied after a range floats.
TEST_F(SpriteRangeWindow, APasteTakesTheLastCopyOfARangeOrARegion) {
    openBank(bankOf(1, "ABC"));
    const auto copyRegion = [&] {
        clickSprite(1);
        trigger("selectTool");
        stroke({0, 1});
        ASSERT_EQ(window.model().selection(), (CellRect{0, 0, 2, 1}));
        trigger("m14");
        trigger("toolPencil");
    };
    const auto copyRange = [&] {
        chooseRange(2, 3);
        trigger("m14");
    };

    copyRegion();
    copyRange();
    clickSprite(10);
    trigger("m15");
    EXPECT_EQ(window.model().spriteBank(), bankOf(1, "ABC......BC"));
    EXPECT_EQ(window.model().selection(), std::nullopt);

    trigger("undo");
    copyRange();
    copyRegion();
    clickSprite(10);
    trigger("m15");
    // The region floats over sprite 10, the bank unchanged until it goes down.
    EXPECT_EQ(window.model().selection(), (CellRect{0, 0, 2, 1}));
    EXPECT_EQ(window.model().spriteBank(), bankOf(1, "ABC"));
}

TEST_F(SpriteRangeWindow, ACopiedRangePastesFromTheCurrentSpriteAskingBeforeOverwriting) {
    const SpriteBank before = bankOf(1, "ABC..F");
    openBank(before);
    chooseRange(1, 3);
    QTest::mouseClick(child<QWidget>("Command4"), Qt::LeftButton);
    clickSprite(4);
    // Sprite 6 is not empty: a No leaves the bank as it was.
    desktop.yesNoAnswers = {false};
    QTest::mouseClick(child<QWidget>("Command5"), Qt::LeftButton);
    ASSERT_EQ(desktop.questions.size(), 1U);
    EXPECT_EQ(desktop.questions[0].text,
              "Le sprite 6 n'est pas vide. Le remplacer par les sprites copiés ?");
    EXPECT_EQ(bankBytes(), bytesOf(before));
    QTest::mouseClick(child<QWidget>("Command5"), Qt::LeftButton);
    expectOneStep("Coller", before, bankOf(1, "ABCABC"));
    // A sprite copied alone is what pastes next, as it always was.
    clickSprite(2);
    trigger("m14");
    clickSprite(8);
    trigger("m15");
    expectOneStep("Coller", bankOf(1, "ABCABC"), bankOf(1, "ABCABC.B"));
}

TEST_F(SpriteRangeWindow, InsertAndDeleteMoveTheFollowingSpritesAndTheAnimations) {
    const SpriteBank before = bankOf(1, "ABCDEF");
    openBank(before, "walk 4 1x1 loop 5,6\n");
    clickSprite(3);
    trigger("insertSprite");
    expectOneStep("Insérer un sprite vide", before, bankOf(1, "AB.CDEF"));
    EXPECT_EQ(window.model().animations().at(0).first, 5);
    EXPECT_EQ(window.model().currentSprite(), 3);
    trigger("undo");
    EXPECT_EQ(window.model().animations().at(0).first, 4);

    clickSprite(2);
    trigger("deleteSprite");
    expectOneStep("Supprimer le sprite", before, bankOf(1, "ACDEF"));
    EXPECT_EQ(window.model().animations().at(0).first, 3);
    trigger("undo");

    // The range and the walk's first frame go; its second frame is its first now.
    chooseRange(2, 4);
    trigger("deleteSprite");
    expectOneStep("Supprimer les sprites", before, bankOf(1, "AEF"));
    EXPECT_EQ(window.model().animations().at(0).first, 2);
    EXPECT_EQ(window.model().animations().at(0).durations, std::vector<int>{6});
    EXPECT_TRUE(window.model().chosenSprites().empty());
    EXPECT_TRUE(desktop.questions.empty());
}

TEST_F(SpriteRangeWindow, SpriteOneHundredAndTwentySevenFallsOffOnlyAfterAQuestion) {
    const SpriteBank before = bankOf(125, "ABC");
    openBank(before);
    child<QScrollBar>("bar")->setValue(child<QScrollBar>("bar")->maximum());
    clickSprite(125);
    desktop.yesNoAnswers = {false};
    trigger("insertSprite");
    ASSERT_EQ(desktop.questions.size(), 1U);
    EXPECT_EQ(desktop.questions[0].text,
              "Le sprite 127 n'est pas vide : il sera perdu. Insérer quand même un sprite vide ?");
    EXPECT_EQ(bankBytes(), bytesOf(before));
    trigger("insertSprite");
    expectOneStep("Insérer un sprite vide", before, bankOf(125, ".AB"));
}

TEST_F(SpriteRangeWindow, DraggingInTheListMovesASpriteOrARangeTheOthersClosingUp) {
    const SpriteBank before = bankOf(1, "ABCDEF");
    openBank(before, "walk 2 1x1 loop 5,6\n");
    // A sprite not chosen: the press selects it, the drag takes it along.
    dragSprite(2, 5);
    expectOneStep("Déplacer le sprite", before, bankOf(1, "ACDEBF"));
    EXPECT_EQ(window.model().currentSprite(), 5);
    // The walk follows its first sprite; its second frame is what now lies after it.
    EXPECT_EQ(window.model().animations().at(0).first, 5);
    trigger("undo");
    EXPECT_EQ(window.model().animations().at(0).first, 2);

    chooseRange(4, 5);
    dragSprite(5, 1);
    expectOneStep("Déplacer les sprites", before, bankOf(1, "DEABCF"));
    EXPECT_EQ(window.model().chosenSprites(), (std::vector<int>{1, 2}));
    EXPECT_EQ(window.model().animations().at(0).first, 4);
    trigger("undo");

    // A press and a release on the range without a drag is a plain click.
    chooseRange(4, 5);
    clickSprite(5);
    EXPECT_TRUE(window.model().chosenSprites().empty());
    EXPECT_EQ(window.model().currentSprite(), 5);
    EXPECT_EQ(bankBytes(), bytesOf(before));
    // Place 128 holds no sprite to drag.
    child<QScrollBar>("bar")->setValue(child<QScrollBar>("bar")->maximum());
    dragSprite(Last_Listed_Sprite, 120);
    EXPECT_EQ(bankBytes(), bytesOf(before));
    EXPECT_EQ(child<QAction>("undo")->text(), "Annuler");
}

} // namespace
} // namespace quill::ui
