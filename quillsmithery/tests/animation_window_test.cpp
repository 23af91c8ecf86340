#include "editor_fixture.h"
#include "platform/tests/fresh_settings.h"
#include "quillsmithery/model/figure.h"
#include "quillsmithery/ui/preview_window.h"
#include "shared/ui/colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

namespace quill::ui {
namespace {

// The animation window over a bank whose sprite s has pen s mod 15 + 1 in its top-left pixel,
// so each place of a figure shows which sprite is there.
class AnimationWindow : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        trigger("m26");
        preview = window.findChild<PreviewWindow*>("preview");
        ASSERT_NE(preview, nullptr);
    }

    void markSprites(int last) {
        pickPen(0, Qt::LeftButton);
        for (int s = 1; s <= last; ++s) {
            select(s);
            pickPen(markOf(s), Qt::LeftButton);
            pressCell(0, Qt::LeftButton);
            QTest::mouseRelease(grid(), Qt::LeftButton, {}, SpriteGrid::cellRect(0).center());
        }
    }
    static int markOf(int sprite) { return sprite % 15 + 1; }
    // Page Up and Page Down, the list following.
    void select(int sprite) {
        while (window.model().currentSprite() < sprite)
            trigger("nextSprite");
        while (window.model().currentSprite() > sprite)
            trigger("previousSprite");
    }
    template <typename T> T* control(const char* name) { return preview->findChild<T*>(name); }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // "walk 1 2x2 loop" of `frames` frames of 10/50 s, made as the user would.
    void addWalk(int frames) {
        select(1);
        control<QSpinBox>("across")->setValue(2);
        control<QSpinBox>("down")->setValue(2);
        desktop.namesAnswers.push_back({"walk"});
        click("addAnimation");
        for (int k = 1; k < frames; ++k)
            click("addFrame");
    }
    const std::vector<Animation>& animations() const { return window.model().animations(); }
    QList<QSpinBox*> durations() { return preview->findChildren<QSpinBox*>("duration"); }
    QString undoText() { return child<QAction>("undo")->text(); }
    static QColor pixelColor(BlockView* view, int x, int y) {
        return view->grab().toImage().pixelColor(view->pixelRect(x, y).center());
    }
    static QColor penColor(int pen) { return cpc::ui::toQColor(cpc::Default_Inks[pen]); }

    platform::testing::FreshSettings settings;
    PreviewWindow* preview = nullptr;
};

TEST_F(AnimationWindow, AddsRenamesAndDeletesEachInOneStep) {
    addWalk(1);
    const Animation walk{"walk", 1, {2, 2}, Playback::Loop, {Default_Frame_Duration}};
    ASSERT_EQ(animations(), std::vector{walk});
    EXPECT_EQ(desktop.namesDialogs.back().names, QStringList{"anim1"});
    EXPECT_EQ(control<QListWidget>("animations")->currentItem()->text(), "walk");
    EXPECT_EQ(undoText(), "Annuler Ajouter une animation");

    desktop.namesAnswers.push_back({"hero"});
    click("renameAnimation");
    ASSERT_EQ(animations().size(), 1u);
    EXPECT_EQ(animations()[0].name, "hero");
    EXPECT_EQ(undoText(), "Annuler Renommer l'animation");
    trigger("undo");
    EXPECT_EQ(animations(), std::vector{walk});
    EXPECT_EQ(control<QListWidget>("animations")->item(0)->text(), "walk");

    click("deleteAnimation");
    EXPECT_TRUE(animations().empty());
    EXPECT_EQ(control<QListWidget>("animations")->count(), 0);
    EXPECT_EQ(undoText(), "Annuler Supprimer l'animation");
    trigger("undo");
    EXPECT_EQ(animations(), std::vector{walk});
    trigger("undo");
    EXPECT_TRUE(animations().empty());
    trigger("redo");
    EXPECT_EQ(animations(), std::vector{walk});
}

TEST_F(AnimationWindow, RefusesANameThatIsNoIdentifierOrIsTaken) {
    addWalk(1);
    const struct {
        QString name;
        QString fault;
    } cases[] = {
        {"2walk", "Le nom doit commencer par une lettre"},
        {"walk-left", "Le nom doit commencer par une lettre"},
        {"", "Le nom doit commencer par une lettre"},
        {"marché", "Le nom doit commencer par une lettre"},
        {QString(33, 'a'), "Le nom doit commencer par une lettre"},
        {"WALK", "Une animation s'appelle déjà walk."}, // the labels are lower case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        desktop.namesFaults.clear();
        desktop.namesAnswers.push_back({c.name});
        click("addAnimation");
        ASSERT_EQ(desktop.namesFaults.size(), 1u);
        EXPECT_TRUE(desktop.namesFaults[0].startsWith(c.fault))
            << desktop.namesFaults[0].toStdString();
        EXPECT_EQ(animations().size(), 1u);
    }
    // Its own name, in another case, is the animation's to take.
    desktop.namesAnswers.push_back({"Walk"});
    click("renameAnimation");
    EXPECT_EQ(animations()[0].name, "Walk");
}

TEST_F(AnimationWindow, EditsFramesDurationsShapeAndPlaybackEachInOneStep) {
    addWalk(3);
    ASSERT_EQ(durations().size(), 3);
    durations()[1]->setValue(25);
    EXPECT_EQ(animations()[0].durations, (std::vector{10, 25, 10}));
    EXPECT_EQ(undoText(), "Annuler Changer la durée de l'image");
    EXPECT_EQ(durations()[1]->maximum(), 255);
    EXPECT_EQ(durations()[1]->minimum(), 1);

    click("removeFrame");
    EXPECT_EQ(animations()[0].durations, (std::vector{10, 25}));
    EXPECT_EQ(durations().size(), 2);
    control<QSpinBox>("animationDown")->setValue(1);
    EXPECT_EQ(animations()[0].shape, (BlockShape{2, 1}));
    control<QComboBox>("animationPlayback")->setCurrentIndex(1);
    EXPECT_EQ(animations()[0].playback, Playback::BackAndForth);

    for (int k = 0; k < 3; ++k)
        trigger("undo");
    EXPECT_EQ(animations()[0].durations, (std::vector{10, 25, 10}));
    EXPECT_EQ(animations()[0].shape, (BlockShape{2, 2}));
    EXPECT_EQ(durations().size(), 3);
    EXPECT_EQ(durations()[1]->value(), 25);
    trigger("undo");
    EXPECT_EQ(durations()[1]->value(), 10);
}

// One "Boucle" list shows at a time: the chosen animation's, else the range's.
TEST_F(AnimationWindow, OneListSaysHowItPlays) {
    QStringList titles;
    for (const QGroupBox* box : preview->findChildren<QGroupBox*>())
        titles << box->title();
    EXPECT_TRUE(titles.contains("Animations de la banque")) << titles.join(", ").toStdString();
    EXPECT_TRUE(control<QComboBox>("playback")->isVisible());
    addWalk(1);
    EXPECT_FALSE(control<QComboBox>("playback")->isVisible());
    EXPECT_TRUE(control<QComboBox>("animationPlayback")->isVisible());
    click("deleteAnimation");
    EXPECT_TRUE(control<QComboBox>("playback")->isVisible());
}

// Frames chosen with Ctrl+click, or Shift+click from the last one clicked, take the duration
// typed for one of them, as one step; a frame alone keeps its own step.
TEST_F(AnimationWindow, FramesChosenTakeOneDurationInOneStep) {
    addWalk(4);
    const auto pictures = preview->findChildren<BlockView*>("framePicture");
    ASSERT_EQ(pictures.size(), 4);
    const auto clickFrame = [&](int k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(pictures[k], Qt::LeftButton, modifiers);
    };
    clickFrame(1);
    clickFrame(3, Qt::ControlModifier);
    EXPECT_EQ(window.model().currentSprite(), 5); // Ctrl+click shows no other frame
    durations()[3]->setValue(20);
    EXPECT_EQ(animations()[0].durations, (std::vector{10, 20, 10, 20}));
    EXPECT_EQ(undoText(), "Annuler Changer la durée des images");
    trigger("undo");
    EXPECT_EQ(animations()[0].durations, (std::vector{10, 10, 10, 10}));

    clickFrame(0);
    clickFrame(2, Qt::ShiftModifier);
    durations()[1]->setValue(6);
    EXPECT_EQ(animations()[0].durations, (std::vector{6, 6, 6, 10}));
    // Ctrl+click takes a frame out again; one not chosen changes alone.
    clickFrame(1, Qt::ControlModifier);
    durations()[0]->setValue(7);
    EXPECT_EQ(animations()[0].durations, (std::vector{7, 6, 7, 10}));
    durations()[3]->setValue(3);
    EXPECT_EQ(animations()[0].durations, (std::vector{7, 6, 7, 3}));
    EXPECT_EQ(undoText(), "Annuler Changer la durée de l'image");
}

// Frame 0 dragged onto frame 2: its sprites and its duration go there, frames 1 and 2 move up
// one, as one step.
TEST_F(AnimationWindow, AFrameDraggedTakesItsSpritesAlongInOneStep) {
    markSprites(16);
    addWalk(4);
    for (int k = 0; k < 4; ++k)
        durations()[k]->setValue(std::array{8, 4, 6, 2}[k]);
    const SpriteBank before = window.model().spriteBank();
    const auto pictures = preview->findChildren<BlockView*>("framePicture");
    ASSERT_EQ(pictures.size(), 4);
    QApplication::processEvents(); // the row laid out
    const QPoint over = pictures[0]->mapFromGlobal(pictures[2]->mapToGlobal(QPoint(4, 4)));
    QTest::mousePress(pictures[0], Qt::LeftButton, {}, QPoint(4, 4));
    QMouseEvent move(QEvent::MouseMove, over, pictures[0]->mapToGlobal(over), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(pictures[0], &move);
    QTest::mouseRelease(pictures[0], Qt::LeftButton, {}, over);

    EXPECT_EQ(animations()[0].durations, (std::vector{4, 6, 8, 2}));
    const std::array order{1, 2, 0, 3};
    for (int place = 0; place < 4; ++place)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(window.model().sprite(1 + 4 * place + k), before[1 + 4 * order[place] + k])
                << place << " " << k;
    EXPECT_EQ(pixelColor(pictures[2], 0, 0), penColor(markOf(1)));
    EXPECT_EQ(undoText(), "Annuler Déplacer l'image");
    trigger("undo");
    EXPECT_EQ(window.model().spriteBank(), before);
    EXPECT_EQ(animations()[0].durations, (std::vector{8, 4, 6, 2}));
}

TEST_F(AnimationWindow, RefusesFramesPastTheLastSprite) {
    select(125);
    desktop.namesAnswers.push_back({"late"});
    control<QSpinBox>("across")->setValue(2);
    click("addAnimation");
    ASSERT_EQ(animations().size(), 1u);
    EXPECT_FALSE(control<QPushButton>("addFrame")->isEnabled()); // 127 and 128
    control<QSpinBox>("animationAcross")->setValue(4);
    EXPECT_EQ(animations()[0].shape, (BlockShape{2, 1}));
    EXPECT_EQ(control<QSpinBox>("animationAcross")->value(), 2);
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().text,
              "Les images de l'animation iraient au-delà du sprite 127.");

    select(127); // a 2 x 1 figure from 127 would take sprite 128
    click("addAnimation");
    EXPECT_EQ(animations().size(), 1u);
}

// On sprite 10 of a 2 x 2 walk from sprite 1, the block is frame 3: sprites 9, 10 / 11, 12.
TEST_F(AnimationWindow, ShowsTheFrameHoldingTheCurrentSprite) {
    markSprites(20);
    addWalk(4);
    BlockView* view = preview->blockView();
    const struct { int current, first; } cases[] = {{10, 9}, {12, 9}, {1, 1}, {16, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        select(c.current);
        EXPECT_EQ(view->first(), c.first);
        EXPECT_EQ(pixelColor(view, 0, 0), penColor(markOf(c.first)));
        EXPECT_EQ(pixelColor(view, 8, 0), penColor(markOf(c.first + 1)));
        EXPECT_EQ(pixelColor(view, 0, 16), penColor(markOf(c.first + 2)));
        EXPECT_EQ(pixelColor(view, 8, 16), penColor(markOf(c.first + 3)));
        EXPECT_EQ(preview->animationView()->first(), c.first);
    }
    // Past the walk, the block starts at the current sprite, as it always did.
    select(18);
    EXPECT_EQ(view->first(), 18);
    EXPECT_EQ(pixelColor(view, 0, 0), penColor(markOf(18)));
    EXPECT_EQ(pixelColor(view, 8, 0), penColor(markOf(19)));
}

TEST_F(AnimationWindow, AFrameClickedIsShownInTheEditor) {
    addWalk(4);
    const auto pictures = preview->findChildren<BlockView*>("framePicture");
    ASSERT_EQ(pictures.size(), 4);
    QTest::mouseClick(pictures[2], Qt::LeftButton);
    EXPECT_EQ(window.model().currentSprite(), 9);
    EXPECT_EQ(preview->blockView()->first(), 9);
    QTest::mouseClick(pictures[3], Qt::LeftButton);
    EXPECT_EQ(window.model().currentSprite(), 13);
}

// Durations 8, 4, 8, 2 (1/50 s): frame k shows from the sum of the durations before it.
TEST_F(AnimationWindow, PlaysEachFrameForItsDuration) {
    addWalk(4);
    for (int k = 0; k < 4; ++k)
        durations()[k]->setValue(std::array{8, 4, 8, 2}[k]);
    const struct {
        int playback;
        std::vector<std::pair<qint64, int>> shown; // milliseconds after the start, frame
    } cases[] = {
        {0,
         {{0, 0},
          {159, 0},
          {160, 1},
          {239, 1},
          {240, 2},
          {399, 2},
          {400, 3},
          {439, 3},
          {440, 0},
          {440 * 100 + 250, 2}}},
        // 0 1 2 3 2 1, and round again: the ends are not shown twice.
        {1,
         {{0, 0},
          {160, 1},
          {240, 2},
          {400, 3},
          {440, 2},
          {599, 2},
          {600, 1},
          {679, 1},
          {680, 0},
          {680 + 160, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playback ? "back and forth" : "loop");
        control<QComboBox>("animationPlayback")->setCurrentIndex(c.playback);
        for (const auto& [milliseconds, frame] : c.shown) {
            preview->showPlayedAt(milliseconds);
            EXPECT_EQ(preview->animationView()->first(), 1 + 4 * frame) << milliseconds << " ms";
        }
    }
    auto* play = control<QPushButton>("play");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(preview->isPlaying());
    EXPECT_FALSE(control<QSpinBox>("rate")->isEnabled()); // the CPC's speed, not a rate
    preview->close();
    EXPECT_FALSE(preview->isPlaying());
}

TEST_F(AnimationWindow, MosaicRepeatsTheFigureThreeByThree) {
    markSprites(4);
    addWalk(1);
    select(2);
    control<QComboBox>("zoom")->setCurrentIndex(3);
    BlockView* view = preview->blockView();
    EXPECT_EQ(view->size(), QSize(256, 256));
    control<QCheckBox>("tiles")->setChecked(true);
    // At zoom 4 a 2 x 2 mosaic shows at zoom 2: three figures of 128 a side.
    EXPECT_EQ(view->size(), QSize(384, 384));
    for (const auto& [x, y] : {std::pair{0, 0}, {16, 0}, {32, 32}, {0, 64}})
        EXPECT_EQ(pixelColor(view, x, y), penColor(markOf(1))) << x << ", " << y;
    EXPECT_EQ(pixelColor(view, 24, 32), penColor(markOf(2)));
    control<QCheckBox>("tiles")->setChecked(false);
    EXPECT_EQ(view->size(), QSize(256, 256));
}

// With "Mosaïque", the grid shows the walk's 2 x 2 frame 3 x 3 times over: a press on any of
// the nine copies draws on the figure, and shows in every copy.
TEST_F(AnimationWindow, MosaicDrawsOnTheFigureFromEveryCopy) {
    addWalk(2);
    select(1);
    control<QCheckBox>("tiles")->setChecked(true);
    EXPECT_TRUE(grid()->isTiled());
    EXPECT_TRUE(child<QAction>("figureMode")->isChecked());
    const Figure frame(1, {2, 2});
    const auto pressCopy = [this](int cell, int copyX, int copyY, Qt::MouseButton button) {
        const QPoint at = grid()->copyCellRect(cell, copyX, copyY).center();
        QTest::mousePress(grid(), button, {}, at);
        QTest::mouseRelease(grid(), button, {}, at);
    };
    for (int copy = 0; copy < 9; ++copy) {
        const int copyX = copy % 3, copyY = copy / 3, pen = copy + 1;
        const int cell = copy * 37 % frame.cells(); // spread over the four sprites
        SCOPED_TRACE(testing::Message() << "copy " << copyX << ", " << copyY);
        pickPen(pen, Qt::LeftButton);
        pressCopy(cell, copyX, copyY, Qt::LeftButton);
        EXPECT_EQ(penAt(window.model().spriteBank(), frame, cell), Pen(pen));
        const QImage shown = grid()->grab().toImage();
        for (int other = 0; other < 9; ++other)
            EXPECT_EQ(shown.pixelColor(grid()->copyCellRect(cell, other % 3, other / 3).center()),
                      penColor(pen))
                << "seen in copy " << other;
    }
    // A stroke from the middle copy's right edge into the copy on its right paints the two
    // cells it passes, not the row between them.
    pickPen(15, Qt::LeftButton);
    const int right = 5 * frame.width() + frame.width() - 1, left = 5 * frame.width();
    const QPoint from = grid()->copyCellRect(right, 1, 1).center();
    const QPoint to = grid()->copyCellRect(left, 2, 1).center();
    QTest::mousePress(grid(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, grid()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(grid(), &move);
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, to);
    const SpriteBank& bank = window.model().spriteBank();
    EXPECT_EQ(penAt(bank, frame, right), Pen(15));
    EXPECT_EQ(penAt(bank, frame, left), Pen(15));
    EXPECT_EQ(penAt(bank, frame, left + 8), Pen(0));
    EXPECT_EQ(undoText(), "Annuler Peinture");

    control<QCheckBox>("tiles")->setChecked(false);
    EXPECT_FALSE(grid()->isTiled());
    preview->close();
    control<QCheckBox>("tiles")->setChecked(true);
    EXPECT_FALSE(grid()->isTiled()); // not behind a timeline that is not there
}

// A sprite in no animation tiles alone, though the block was left at 2 x 2.
TEST_F(AnimationWindow, MosaicOfASpriteInNoAnimationRepeatsTheSpriteAlone) {
    markSprites(22);
    select(20);
    control<QSpinBox>("across")->setValue(2);
    control<QSpinBox>("down")->setValue(2);
    control<QCheckBox>("tiles")->setChecked(true);
    BlockView* view = preview->blockView();
    EXPECT_EQ(view->shape(), (BlockShape{1, 1}));
    EXPECT_EQ(view->size(), QSize(3 * 64, 3 * 64));
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 0}, {16, 16}, {0, 32}})
        EXPECT_EQ(pixelColor(view, x, y), penColor(markOf(20))) << x << ", " << y;
    control<QCheckBox>("tiles")->setChecked(false);
    EXPECT_EQ(view->shape(), (BlockShape{2, 2}));
}

TEST_F(AnimationWindow, OnionSkinAsksForThePreviousAndTheNextFrame) {
    QSignalSpy asked(preview, &PreviewWindow::onionSkinChanged);
    control<QCheckBox>("onion")->setChecked(true);
    control<QCheckBox>("onionNext")->setChecked(true);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], (QVariantList{true, false}));
    EXPECT_EQ(asked[1], (QVariantList{true, true}));
    preview->close();
    EXPECT_EQ(asked.last(), (QVariantList{false, false}));
}

} // namespace
} // namespace quill::ui
