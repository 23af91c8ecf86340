#include "editor_fixture.h"
#include "platform/tests/remembered_window.h"
#include "shared/ui/colors.h"
#include "shared/ui/geometry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <set>
#include <utility>

namespace quill::ui {
namespace {

using cpc::ui::twipsRect;

// Client areas: the default window, half as large again, and a window maximised on a
// 1920 x 1080 screen under its menu and tool bar.
constexpr QSize Default_Client(790, 553), Larger_Client(1185, 830), Maximised_Client(1920, 1010);

class WindowSize : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A click sent as it is, since QTest takes (0, 0) for the widget's centre.
    void clickGridAt(QPoint at) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, grid()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(grid(), &click);
        }
    }
    // The control's place in the client area, wherever its parent is.
    QRect placeOf(const QWidget* control) {
        return {control->mapTo(window.centralWidget(), QPoint(0, 0)), control->size()};
    }
};

// Cells of the Mode 0 shape (5 : 3, as the default 40 x 24), the largest the grid's room holds
// with the zoom's steps of an eighth; a press anywhere inside a cell, its first row and column
// and its last before the next cell's border, paints that pixel alone.
TEST_F(WindowSize, CellsAreWholePixelsOfTheModeZeroShapeAndPressesPaintTheCellUnder) {
    const struct {
        QSize client;
        int zoom;
        QSize steps;
    } cases[] = {
        {Default_Client, 0, {40, 24}},   {Default_Client, 1, {45, 27}},
        {Default_Client, -1, {40, 24}},  {Larger_Client, 0, {65, 39}},
        {Larger_Client, -1, {60, 36}},   {Larger_Client, 2, {75, 45}},
        {Maximised_Client, 0, {85, 51}}, {Maximised_Client, 1, {95, 57}},
    };
    const Pen left = window.model().penOf(MouseButton::Left);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.client.width() << " x " << c.client.height() << ", zoom " << c.zoom);
        resizeClient(c.client);
        zoom(c.zoom);
        for (int pixel = 0; pixel < Sprite_Pixels; ++pixel)
            ASSERT_EQ(grid()->figureCellRect(pixel),
                      QRect(c.steps.width() * (pixel % Sprite_Columns),
                            c.steps.height() * (pixel / Sprite_Columns), c.steps.width() + 1,
                            c.steps.height() + 1));
        for (int pixel : {0, 7, 9, 64, 127}) {
            const QRect cell = grid()->figureCellRect(pixel);
            for (QPoint at : {cell.center(), cell.topLeft(),
                              cell.topLeft() + QPoint(c.steps.width() - 1, c.steps.height() - 1)}) {
                trigger("m11");
                clickGridAt(at);
                Sprite expected{};
                expected[pixel] = left;
                ASSERT_EQ(window.model().sprite(window.model().currentSprite()), expected)
                    << "pixel " << pixel << " at " << at.x() << ", " << at.y();
            }
        }
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    }
}

TEST_F(WindowSize, ZoomKeysGrowAndShrinkTheCellsAndCtrlZeroFitsThemAgain) {
    resizeClient(Larger_Client);
    const QSize fitting = grid()->figureCellRect(0).size();
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(grid()->figureCellRect(0).width(), fitting.width());
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(grid()->figureCellRect(0).size(), fitting);
    // No further in than the zoom's last step, however often asked.
    zoom(20);
    const QSize largest = grid()->figureCellRect(0).size();
    zoom(1);
    EXPECT_EQ(grid()->figureCellRect(0).size(), largest);
    // The grid larger than its room scrolls there; back to the fitting cells, it does not.
    auto* area = qobject_cast<QScrollArea*>(grid()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
}

// The controls follow the grid: right of it, or under it. Those that touch in the drawn layout
// (buttons sharing a border, the heading over the list's margin) may touch at every size; no
// others meet, and all stay inside the client area.
TEST_F(WindowSize, ControlsFollowTheGridAndNeverOverlap) {
    const auto meeting = [this] {
        std::set<std::pair<QString, QString>> pairs;
        const auto controls =
            window.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* one : controls) {
            EXPECT_TRUE(window.centralWidget()->rect().contains(one->geometry()))
                << one->objectName().toStdString();
            for (const QWidget* other : controls)
                if (one != other && one->geometry().intersects(other->geometry()))
                    pairs.emplace(one->objectName(), other->objectName());
        }
        return pairs;
    };
    const auto drawn = meeting();
    for (QSize client : {QSize(900, 600), Larger_Client, Maximised_Client}) {
        SCOPED_TRACE(testing::Message() << client.width() << " x " << client.height());
        resizeClient(client);
        const auto now = meeting();
        EXPECT_TRUE(std::includes(drawn.begin(), drawn.end(), now.begin(), now.end()));
        const QRect gridArea = placeOf(grid());
        EXPECT_GT(child<QWidget>("col")->x(), gridArea.right());
        EXPECT_GT(child<QWidget>("Label1")->x(), gridArea.right());
        EXPECT_GT(child<QWidget>("Command2")->y(), gridArea.bottom());
        EXPECT_GT(child<QWidget>("Command7")->y(), gridArea.bottom());
    }
}

TEST_F(WindowSize, ComesBackAsItWasLeft) {
    platform::testing::expectWindowRememberedAcrossRestarts(
        [this] { return std::make_unique<EditorWindow>(desktop); });
}

// The layout drawn up in twips, at the start and after the window was maximised and restored.
TEST_F(WindowSize, TheDefaultWindowKeepsTheDrawnLayout) {
    const struct {
        const char* name;
        int left, top, width, height;
    } controls[] = {
        {"zn", 120, 120, 4815, 5775},        {"col1", 5760, 120, 375, 1935},
        {"col2", 5760, 2040, 375, 1935},     {"Command1", 5040, 4080, 1095, 375},
        {"Command6", 5040, 4560, 1095, 375}, {"Command9", 5040, 5040, 1095, 375},
        {"Command2", 120, 6000, 1215, 375},  {"Command5", 3720, 6000, 1215, 375},
        {"Command7", 120, 6360, 2415, 375},  {"Command8", 2520, 6360, 2415, 375},
        {"bar", 11280, 240, 255, 7095},
    };
    for (QSize client : {Default_Client, Maximised_Client, Default_Client}) {
        resizeClient(client);
        if (client != Default_Client) continue;
        EXPECT_EQ(window.centralWidget()->minimumSize(), Default_Client);
        for (const auto& control : controls)
            EXPECT_EQ(placeOf(child<QWidget>(control.name)),
                      twipsRect(control.left, control.top, control.width, control.height))
                << control.name;
        EXPECT_EQ(placeOf(child<QWidget>("col")).topLeft(), QPoint(336, 8));
        EXPECT_EQ(placeOf(child<QWidget>("Label1")).topLeft(), QPoint(432, 0));
        EXPECT_EQ(placeOf(list()), QRect(428, 12, 321, 489));
        EXPECT_EQ(list()->count(), 20);
        EXPECT_EQ(child<QScrollBar>("bar")->maximum(), 109);
        EXPECT_EQ(child<QScrollBar>("bar")->pageStep(), 4);
    }
}

// More whole rows and columns of thumbnails in a larger window (never past the 128 listed
// sprites), the bar scrolling a row at a time; each thumbnail, the last too, shows an edit.
TEST_F(WindowSize, ALargerListShowsMoreThumbnailsEachFollowingItsSprite) {
    const struct {
        QSize client;
        int columns, count;
    } cases[] = {{Default_Client, 4, 20}, {Larger_Client, 6, 48}, {Maximised_Client, 13, 117}};
    const QColor ink = cpc::ui::toQColor(
        window.model().palette()[window.model().penOf(MouseButton::Left).number()]);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.width() << " x " << c.client.height());
        resizeClient(c.client);
        EXPECT_EQ(list()->columns(), c.columns);
        EXPECT_EQ(list()->count(), c.count);
        auto* bar = child<QScrollBar>("bar");
        EXPECT_EQ(bar->maximum(), Last_Listed_Sprite - c.count + 1);
        EXPECT_EQ(bar->singleStep(), c.columns);
        EXPECT_LE(list()->geometry().right(), bar->geometry().left());
        for (int k : {0, c.columns - 1, c.columns, c.count - 1}) {
            clickThumbnail(k);
            ASSERT_EQ(window.model().currentSprite(), list()->firstListed() + k);
            pressCell(0, Qt::LeftButton);
            QTest::mouseRelease(grid(), Qt::LeftButton, {}, cellCenter(0));
            EXPECT_EQ(thumbnailColor(k, 0, 0), ink) << "thumbnail " << k;
            EXPECT_NE(thumbnailColor(k, 1, 0), ink) << "thumbnail " << k;
        }
    }
}

} // namespace
} // namespace quill::ui
