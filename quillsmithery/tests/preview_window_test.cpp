#include "editor_fixture.h"
#include "platform/tests/fresh_settings.h"
#include "quillsmithery/ui/preview_window.h"
#include "shared/ui/colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWindow>
#include <tuple>

namespace quill::ui {
namespace {

class Preview : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        trigger("m26");
        preview = window.findChild<PreviewWindow*>("preview");
        ASSERT_NE(preview, nullptr);
    }

    // Paints pixel `pixel` of sprite `sprite` with `pen`, as the user would.
    void paint(int sprite, int pixel, int pen) {
        select(sprite);
        pickPen(pen, Qt::LeftButton);
        pressCell(pixel, Qt::LeftButton);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, SpriteGrid::cellRect(pixel).center());
    }
    void select(int sprite) {
        auto* bar = child<QScrollBar>("bar");
        bar->setValue(std::min(sprite, bar->maximum()));
        clickThumbnail(sprite - bar->value());
        ASSERT_EQ(window.model().currentSprite(), sprite);
    }
    template <typename T> T* control(const char* name) {
        T* found = preview->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void setBlock(int across, int down, int zoom) {
        control<QSpinBox>("across")->setValue(across);
        control<QSpinBox>("down")->setValue(down);
        control<QComboBox>("zoom")->setCurrentIndex(zoom - 1);
    }
    // The colour of the view at a screen pixel, or at the middle of a block pixel.
    static QColor colorAt(BlockView* view, QPoint point) {
        return view->grab().toImage().pixelColor(point);
    }
    static QColor pixelColor(BlockView* view, int x, int y) {
        return colorAt(view, view->pixelRect(x, y).center());
    }
    static QColor penColor(int pen) { return cpc::ui::toQColor(cpc::Default_Inks[pen]); }

    platform::testing::FreshSettings settings;
    PreviewWindow* preview = nullptr;
};

// The editor at its default size leaves no room to dock the timeline: it floats, on the screen
// (800 x 600 offscreen, where no place beside the editor is free).
TEST_F(Preview, OpensFloatingOnTheScreenAndClosesWithEscape) {
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), "Aperçu");
    EXPECT_TRUE(preview->isFloating());
    EXPECT_TRUE(preview->screen()->availableGeometry().contains(preview->frameGeometry()));
    EXPECT_TRUE(window.isEnabled());
    // The editor's own window, kept above it, not one the editor's clicks put behind.
    EXPECT_EQ(preview->windowType(), Qt::Tool);
    ASSERT_NE(preview->windowHandle(), nullptr);
    EXPECT_EQ(preview->windowHandle()->transientParent(), window.windowHandle());

    QTest::keyClick(control<QSpinBox>("rate"), Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
}

TEST_F(Preview, ComesBackWhereItWasLeft) {
    preview->move(20, 10); // on the screen, which a place kept must be
    const QPoint left = preview->pos();
    preview->close();

    EditorWindow again{desktop};
    again.show();
    again.findChild<QAction*>("m26")->trigger();
    const auto* reopened = again.findChild<PreviewWindow*>("preview");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->pos(), left);
}

// Maximised, the editor docks the timeline under or beside the grid; docked, it comes back
// docked in the next editor, whatever its size; floated again, it floats the next time.
TEST_F(Preview, DocksInAMaximisedEditorAndComesBackDocked) {
    preview->close();
    QSettings().clear();
    {
        EditorWindow maximised{desktop};
        maximised.showMaximized();
        QApplication::processEvents();
        maximised.findChild<QAction*>("m26")->trigger();
        auto* docked = maximised.findChild<PreviewWindow*>("preview");
        ASSERT_NE(docked, nullptr);
        EXPECT_FALSE(docked->isFloating());
        EXPECT_EQ(maximised.dockWidgetArea(docked), Qt::BottomDockWidgetArea);
        EXPECT_TRUE(docked->isVisible());
        // The grid keeps its room above the timeline.
        EXPECT_TRUE(maximised.findChild<QWidget*>("zn")->isVisible());
        EXPECT_TRUE(maximised.close());
    }
    const auto reopen = [this](bool floating) {
        EditorWindow again{desktop};
        again.show();
        again.findChild<QAction*>("m26")->trigger();
        auto* reopened = again.findChild<PreviewWindow*>("preview");
        EXPECT_EQ(reopened->isFloating(), floating);
        if (!floating) {
            EXPECT_EQ(again.dockWidgetArea(reopened), Qt::BottomDockWidgetArea);
        }
        reopened->setFloating(true);
        EXPECT_TRUE(again.close());
    };
    reopen(false);
    reopen(true);
}

TEST_F(Preview, APlaceOffEveryScreenIsNotKept) {
    preview->close();
    QSettings().setValue("preview/position", QPoint(-20000, -20000));
    EditorWindow again{desktop};
    again.show();
    again.findChild<QAction*>("m26")->trigger();
    const auto* reopened = again.findChild<PreviewWindow*>("preview");
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->screen()->availableGeometry().contains(reopened->frameGeometry()));
}

// Opened beside the editor (past the right edge of the 800 x 600 offscreen screen), the window
// grows with a larger block or zoom and moves back inside the screen's available area; along a
// side longer than the area, it keeps its left or top edge on it.
TEST_F(Preview, GrowsInsideTheScreen) {
    const QRect available = preview->screen()->availableGeometry();
    const auto inside = [](int start, int length, int areaStart, int areaLength) {
        return length <= areaLength ? start >= areaStart && start + length <= areaStart + areaLength
                                    : start == areaStart;
    };
    for (const auto& [across, down, zoom] : {std::tuple{2, 1, 3}, {2, 2, 4}}) {
        setBlock(across, down, zoom);
        QApplication::processEvents();
        const QRect frame = preview->frameGeometry();
        SCOPED_TRACE(testing::Message()
                     << across << " x " << down << " at x" << zoom << ": " << frame.left() << ", "
                     << frame.top() << ", " << frame.width() << " x " << frame.height());
        EXPECT_TRUE(inside(frame.left(), frame.width(), available.left(), available.width()));
        EXPECT_TRUE(inside(frame.top(), frame.height(), available.top(), available.height()));
    }
}

// A 4 x 4 block at zoom 4 makes the contents taller than the 800 x 600 screen: the floating
// timeline stays wholly on it and scrolls them.
TEST_F(Preview, ALargeBlockScrollsInsideTheScreen) {
    setBlock(4, 4, 4);
    QApplication::processEvents();
    const QRect available = preview->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(preview->frameGeometry()));
    auto* area = control<QScrollArea>("timelineArea");
    EXPECT_GT(area->widget()->height(), area->viewport()->height());
}

// Sprite s has pen s + 2 in its top-left pixel: each place of a block shows which sprite is
// there, at the CPC's aspect, a pixel 4z wide and 2z high at zoom z.
TEST_F(Preview, ShowsTheBlockFromTheCurrentSpriteAtTheCpcsAspect) {
    for (int s = 1; s <= 4; ++s)
        paint(s, 0, s + 2);
    const struct {
        int current, across, down, zoom;
        // Block pixel of the top-left corner of each sprite, and the pen there (0: no sprite).
        std::vector<std::tuple<int, int, int>> corners;
    } cases[] = {
        {1, 1, 1, 1, {{0, 0, 3}}},
        {1, 2, 1, 2, {{0, 0, 3}, {8, 0, 4}}},  // one 16 x 16 figure
        {1, 1, 2, 3, {{0, 0, 3}, {0, 16, 4}}}, // two sprites stacked
        {1, 2, 2, 4, {{0, 0, 3}, {8, 0, 4}, {0, 16, 5}, {8, 16, 6}}},
        {2, 3, 1, 1, {{0, 0, 4}, {8, 0, 5}, {16, 0, 6}}},
    };
    BlockView* view = preview->blockView();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprite " << c.current << ", " << c.across << " x "
                                        << c.down << " at zoom " << c.zoom);
        select(c.current);
        setBlock(c.across, c.down, c.zoom);
        EXPECT_EQ(view->size(), QSize(32 * c.across * c.zoom, 32 * c.down * c.zoom));
        for (const auto& [x, y, pen] : c.corners) {
            const QRect pixel = view->pixelRect(x, y);
            EXPECT_EQ(pixel.size(), QSize(4 * c.zoom, 2 * c.zoom));
            EXPECT_EQ(colorAt(view, pixel.topLeft()), penColor(pen)) << x << ", " << y;
            EXPECT_EQ(colorAt(view, pixel.bottomRight()), penColor(pen)) << x << ", " << y;
            // The next pixels along and down are the sprite's pen 0.
            EXPECT_EQ(colorAt(view, pixel.topRight() + QPoint(1, 0)), penColor(0));
            EXPECT_EQ(colorAt(view, pixel.bottomLeft() + QPoint(0, 1)), penColor(0));
        }
    }
}

TEST_F(Preview, ShowsNothingPastTheLastSprite) {
    paint(127, 0, 3);
    setBlock(2, 1, 1);
    BlockView* view = preview->blockView();
    EXPECT_EQ(pixelColor(view, 0, 0), penColor(3));
    EXPECT_EQ(pixelColor(view, 8, 0), preview->palette().color(QPalette::Window));
}

TEST_F(Preview, FollowsPaintingUndoAndTheCurrentSprite) {
    BlockView* view = preview->blockView();
    pickPen(7, Qt::LeftButton);
    pressCell(9, Qt::LeftButton); // column 1, row 1, while the stroke goes on
    EXPECT_EQ(pixelColor(view, 1, 1), penColor(7));
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, SpriteGrid::cellRect(9).center());

    trigger("undo");
    EXPECT_EQ(pixelColor(view, 1, 1), penColor(0));
    trigger("redo");
    EXPECT_EQ(pixelColor(view, 1, 1), penColor(7));

    select(2);
    EXPECT_EQ(view->first(), 2);
    EXPECT_EQ(pixelColor(view, 1, 1), penColor(0));
}

TEST_F(Preview, AnimatesFramesInALoopOrBackAndForth) {
    for (int s = 1; s <= 8; ++s)
        paint(s, 0, s);
    const struct {
        int first, last, across, playback;
        std::vector<int> frames; // the first sprite of the block at each image
    } cases[] = {
        {1, 4, 1, 0, {1, 2, 3, 4, 1, 2}},
        {1, 4, 1, 1, {1, 2, 3, 4, 3, 2, 1, 2}},
        {2, 7, 2, 0, {2, 4, 6, 2}}, // blocks of two sprites side by side
    };
    BlockView* view = preview->animationView();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " by " << c.across
                                        << (c.playback ? " back and forth" : " loop"));
        control<QSpinBox>("first")->setValue(c.first);
        control<QSpinBox>("last")->setValue(c.last);
        setBlock(c.across, 1, 1);
        control<QComboBox>("playback")->setCurrentIndex(c.playback);
        for (std::size_t k = 0; k < c.frames.size(); ++k) {
            if (k > 0) preview->advanceFrame();
            EXPECT_EQ(view->first(), c.frames[k]) << "image " << k;
            EXPECT_EQ(pixelColor(view, 0, 0), penColor(c.frames[k])) << "image " << k;
        }
    }
}

TEST_F(Preview, PlaysAtItsRateUntilPausedOrClosed) {
    control<QSpinBox>("rate")->setValue(50);
    auto* play = control<QPushButton>("play");
    EXPECT_EQ(play->text(), "Lecture");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(preview->isPlaying());
    EXPECT_EQ(play->text(), "Pause");
    EXPECT_TRUE(QTest::qWaitFor([this] { return preview->animationView()->first() == 3; }));

    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(preview->isPlaying());
    EXPECT_EQ(play->text(), "Lecture");

    QTest::mouseClick(play, Qt::LeftButton);
    preview->close();
    EXPECT_FALSE(preview->isPlaying());
}

// Sprite 1: pen 3 in pixels 0 and 1. Sprite 2, shown: pen 5 in pixel 1.
TEST_F(Preview, OnionSkinShowsThePreviousSpriteUnderPenZeroOnly) {
    paint(1, 0, 3);
    paint(1, 1, 3);
    paint(2, 1, 5);
    const auto rim = [](int pixel) { return SpriteGrid::cellRect(pixel).topLeft() + QPoint(3, 3); };
    const auto rimColor = [&](int pixel) {
        return grid()->grab().toImage().pixelColor(rim(pixel));
    };
    auto* onion = control<QCheckBox>("onion");
    EXPECT_EQ(onion->text(), "Pelure d'oignon");
    EXPECT_EQ(gridColor(0), penColor(0));

    onion->setChecked(true);
    const QColor ghost = gridColor(0);
    EXPECT_NE(ghost, penColor(0));
    EXPECT_NE(ghost, penColor(3));
    // Nearer pen 0 than pen 3: the previous sprite shows faintly.
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    EXPECT_LT(distance(ghost, penColor(0)), distance(ghost, penColor(3)));
    EXPECT_EQ(rimColor(0), penColor(0));
    EXPECT_EQ(gridColor(1), penColor(5)); // a painted cell keeps its colour
    EXPECT_EQ(gridColor(2), penColor(0)); // pen 0 in both sprites

    select(1); // no sprite before sprite 1
    EXPECT_EQ(gridColor(0), penColor(3));
    EXPECT_EQ(gridColor(2), penColor(0));
    select(2);
    EXPECT_EQ(gridColor(0), ghost);

    preview->close();
    EXPECT_EQ(gridColor(0), penColor(0));
    trigger("m26");
    EXPECT_EQ(gridColor(0), ghost);
    onion->setChecked(false);
    EXPECT_EQ(gridColor(0), penColor(0));
}

// Bright blue (pen 6) over the default blue of pen 0 hardly shows as a plain ghost. Sprite 1
// and 3 hold pen 6 in pixel 0; sprite 2, shown, has pen 0 there: the sprite before takes the
// cell's left half, the one after its right half.
TEST_F(Preview, OnionSkinTintsTheFramesBeforeAndAfterAtItsOpacity) {
    paint(1, 0, 6);
    paint(3, 0, 6);
    select(2);
    control<QCheckBox>("onion")->setChecked(true);
    control<QCheckBox>("onionNext")->setChecked(true);
    const QRect cell = SpriteGrid::cellRect(0);
    const auto gridAt = [this](QPoint point) { return grid()->grab().toImage().pixelColor(point); };
    const auto before = [&] { return gridAt(cell.center() - QPoint(cell.width() / 4, 0)); };
    const auto after = [&] { return gridAt(cell.center() + QPoint(cell.width() / 4, 0)); };
    ASSERT_TRUE(control<QCheckBox>("onionTint")->isChecked());
    const QColor reddish = before(), bluish = after();
    control<QCheckBox>("onionTint")->setChecked(false);
    const QColor plain = before();
    EXPECT_EQ(after(), plain);
    EXPECT_GT(reddish.red(), plain.red() + 40);
    EXPECT_GT(reddish.red(), reddish.green());
    EXPECT_GT(bluish.green(), plain.green() + 20);
    EXPECT_GT(bluish.blue(), bluish.red());
    EXPECT_GT(bluish.blue(), bluish.green());

    // Whole, the ghost is the pen's own ink; fainter, it lies between that and pen 0's.
    control<QSpinBox>("onionOpacity")->setValue(100);
    EXPECT_EQ(before(), penColor(6));
    control<QSpinBox>("onionOpacity")->setValue(20);
    EXPECT_GT(before().blue(), penColor(0).blue());
    EXPECT_LT(before().blue(), plain.blue());
}

// Sprite 1 holds pen 6 in pixel 0, sprites 2 and 3 pen 0: from sprite 3, one frame back shows
// nothing there, two frames back show sprite 1, fainter than the nearest layer would be.
TEST_F(Preview, OnionSkinReachesUpToThreeFramesBack) {
    paint(1, 0, 6);
    paint(4, 0, 6);
    select(5);
    control<QCheckBox>("onionTint")->setChecked(false);
    control<QSpinBox>("onionOpacity")->setValue(100);
    control<QCheckBox>("onion")->setChecked(true);
    const QColor nearest = gridColor(0);
    EXPECT_EQ(nearest, penColor(6)); // sprite 4, at the full opacity
    select(3);
    EXPECT_EQ(gridColor(0), penColor(0));
    auto* frames = control<QSpinBox>("onionFrames");
    EXPECT_EQ(frames->maximum(), 3);
    frames->setValue(2);
    const QColor twoBack = gridColor(0);
    EXPECT_GT(twoBack.blue(), penColor(0).blue());
    EXPECT_LT(twoBack.blue(), nearest.blue());
    frames->setValue(3);
    EXPECT_GT(gridColor(0).blue(), twoBack.blue()); // two of three layers off: less faint
}

} // namespace
} // namespace quill::ui
