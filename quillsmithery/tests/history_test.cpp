#include "editor_fixture.h"
#include "platform/document_history.h"
#include "platform/file_io.h"
#include "quillsmithery/model/bank_file.h"
#include "shared/ui/palette_window.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <malloc.h>

namespace quill::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

class History : public EditorFixture {
protected:
    QAction* undo() { return child<QAction>("undo"); }
    QAction* redo() { return child<QAction>("redo"); }
    Bytes savedBytes() {
        return saveSpriteBank(window.model().spriteBank(), window.model().palette());
    }
    cpc::ui::PaletteWindow* openPalette() {
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        return window.findChild<cpc::ui::PaletteWindow*>("Form1");
    }
};

TEST_F(History, StrokeOverFiveCellsIsOneStep) {
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_FALSE(redo()->isEnabled());
    stroke({0, 1, 2, 10, 18});
    for (int cell : {0, 1, 2, 10, 18})
        EXPECT_EQ(window.model().sprite(1)[cell], Pen(1)) << cell;
    EXPECT_EQ(undo()->text(), "Annuler Peinture");
    EXPECT_TRUE(window.windowTitle().endsWith("(0-3F)*"));
    undo()->trigger();
    EXPECT_FALSE(isUsed(window.model().sprite(1)));
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(redo()->text(), "Rétablir Peinture");
    EXPECT_FALSE(window.windowTitle().endsWith("*"));
    redo()->trigger();
    for (int cell : {0, 1, 2, 10, 18})
        EXPECT_EQ(window.model().sprite(1)[cell], Pen(1)) << cell;
    EXPECT_FALSE(redo()->isEnabled());
}

// Each step taken back gives again the bank a save would have written before it.
TEST_F(History, UndoRestoresWhatASaveWouldHaveWritten) {
    stroke({3, 4, 40});
    clickThumbnail(1);
    stroke({70, 71});
    ASSERT_TRUE(platform::writeFileWhole(path("other.sbk"), [] {
        Palette palette = cpc::Default_Inks;
        palette[2] = FirmwareColor(0);
        return saveSpriteBank({}, palette);
    }()));
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"Retournement horizontal", [&] { trigger("m22"); }},
        {"Coller",
         [&] {
             clickThumbnail(0);
             trigger("m14"); // copy sprite 1
             clickThumbnail(1);
             trigger("m15"); // over sprite 2
         }},
        {"Couleur d'une encre",
         [&] {
             auto* palette = openPalette();
             QTest::mouseClick(palette->findChild<cpc::ui::ColorGrid*>("pal"), Qt::LeftButton, {},
                               cpc::ui::ColorGrid::cellRect(9).center());
             palette->close();
         }},
        {"Importer une palette",
         [&] {
             desktop.fileAnswers = {path("other.sbk")};
             QTest::mouseClick(child<QPushButton>("Command6"), Qt::LeftButton);
         }},
    };
    for (const auto& s : steps) {
        const Bytes before = savedBytes();
        s.step();
        ASSERT_NE(savedBytes(), before) << s.name;
        EXPECT_EQ(undo()->text(), QString("Annuler ") + s.name);
        undo()->trigger();
        EXPECT_EQ(savedBytes(), before) << s.name;
        redo()->trigger();
    }
}

TEST_F(History, UndoShowsTheSpriteItChanges) {
    clickThumbnail(2); // sprite 3
    stroke({5});
    child<QScrollBar>("bar")->setValue(101);
    clickThumbnail(9); // sprite 110
    undo()->trigger();
    EXPECT_EQ(window.model().currentSprite(), 3);
    EXPECT_TRUE(list()->frameShown());
    EXPECT_TRUE(window.windowTitle().contains("Sprite N° 3"));
}

TEST_F(History, AThousandStepsUndoBackToTheStart) {
    const Bytes start = savedBytes();
    for (int i = 0; i < platform::DocumentHistory::Steps_Kept; ++i)
        stroke({i % Sprite_Pixels}, i / Sprite_Pixels % 2 ? Qt::RightButton : Qt::LeftButton);
    for (int i = 0; i < platform::DocumentHistory::Steps_Kept; ++i)
        undo()->trigger();
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(savedBytes(), start);
}

// 10,000 strokes: the history keeps a thousand steps of one sprite each, not copies of the bank.
TEST_F(History, MemoryGrowsWithWhatTheStepsChanged) {
    for (int i = 0; i < 200; ++i)
        stroke({i % 5}, i % 2 ? Qt::RightButton : Qt::LeftButton);
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 10000; ++i)
        stroke({i % 5}, i % 2 ? Qt::RightButton : Qt::LeftButton);
    const std::size_t grown = mallinfo2().uordblks - before;
    const std::size_t perStep = grown / platform::DocumentHistory::Steps_Kept;
    EXPECT_LT(perStep, 2 * sizeof(Sprite) + 512) << grown << " bytes for the history";
    // A copy of the bank a step would need 16 MB for the thousand steps kept.
    EXPECT_LT(grown, platform::DocumentHistory::Steps_Kept * sizeof(SpriteBank) / 20);
}

TEST_F(History, QuittingWithUnsavedChangesAsksFirst) {
    stroke({0});
    desktop.saveChoices = {platform::SaveChoice::Cancel};
    EXPECT_FALSE(window.close());
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_EQ(desktop.questions[0].text, "La banque a été modifiée. Enregistrer les changements ?");

    desktop.saveChoices = {platform::SaveChoice::Save}; // and the save fails: stays open
    desktop.fileAnswers = {path("no-such-folder/art.sbk")};
    EXPECT_FALSE(window.close());

    desktop.saveChoices = {platform::SaveChoice::Save};
    desktop.fileAnswers = {path("art.sbk")};
    EXPECT_TRUE(window.close());
    EXPECT_EQ(platform::readFileStart(path("art.sbk"), 1 << 20), savedBytes());
}

TEST_F(History, DontSaveQuitsAndASavedBankQuitsWithoutAQuestion) {
    stroke({0});
    desktop.saveChoices = {platform::SaveChoice::Discard};
    EXPECT_TRUE(window.close());

    EditorWindow saved(desktop);
    desktop.questions.clear();
    desktop.fileAnswers = {path("art.sbk")};
    saved.show();
    QTest::mouseClick(saved.findChild<SpriteGrid*>("zn"), Qt::LeftButton);
    saved.findChild<QAction*>("m03")->trigger();
    EXPECT_FALSE(saved.windowTitle().endsWith("*"));
    EXPECT_TRUE(saved.close());
    EXPECT_TRUE(desktop.questions.empty());
}

// Opening a bank and a new bank start a history of their own.
TEST_F(History, NewBankClearsTheHistory) {
    stroke({0});
    desktop.saveChoices = {platform::SaveChoice::Discard};
    trigger("m01");
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_FALSE(isUsed(window.model().sprite(1)));
}

} // namespace
} // namespace quill::ui
