#include "platform/scripted_desktop.h"
#include "quillsmithery/ui/editor_widgets.h"
#include "quillsmithery/ui/editor_window.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace quill::ui {
namespace {

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }

    template <typename T> T* child(const char* name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    SpriteGrid* grid() { return child<SpriteGrid>("zn"); }
    SpriteList* list() { return child<SpriteList>("ico"); }

    QColor gridColor(int pixel) {
        return grid()->grab().toImage().pixelColor(SpriteGrid::cellRect(pixel).center());
    }
    // The colour of sprite pixel (column c, row r) in thumbnail k.
    QColor thumbnailColor(int k, int c, int r) {
        const QRect thumb = SpriteList::thumbnailRect(k);
        return list()->grab().toImage().pixelColor(thumb.left() + 12 + 6 * c, thumb.top() + 3 + 4 * r);
    }
    void pressCell(int pixel, Qt::MouseButton button) {
        QTest::mousePress(grid(), button, {}, SpriteGrid::cellRect(pixel).center());
    }
    void clickThumbnail(int k) {
        QTest::mouseClick(list(), Qt::LeftButton, {}, SpriteList::thumbnailRect(k).center());
    }

    platform::ScriptedDesktop desktop;
    EditorWindow window{desktop, "/start/dir"};
};

TEST_F(EditorWindowTest, StartsOnSpriteOneWithTheDefaultPens) {
    for (int p : {0, 63, 127}) EXPECT_EQ(gridColor(p), QColor(0x00, 0x00, 0x84)) << p;
    const auto indicatorColor = [&](const char* name) {
        QWidget* indicator = child<QWidget>(name);
        return indicator->grab().toImage().pixelColor(indicator->rect().center());
    };
    EXPECT_EQ(indicatorColor("col1"), QColor(0xF4, 0xF4, 0x00));
    EXPECT_EQ(indicatorColor("col2"), QColor(0x00, 0x00, 0x84));
    EXPECT_TRUE(window.windowTitle().endsWith("Sprite N° 1 (0-3F)"));
    EXPECT_FALSE(child<QPushButton>("Command5")->isEnabled());
}

TEST_F(EditorWindowTest, ThumbnailClickSelectsItsSprite) {
    clickThumbnail(1);
    EXPECT_EQ(window.model().currentSprite(), 2);
    EXPECT_TRUE(window.windowTitle().endsWith("Sprite N° 2 (40-7F)"));
    EXPECT_TRUE(list()->frameShown());
}

TEST_F(EditorWindowTest, EachButtonPaintsItsPenIntoGridBankAndThumbnail) {
    // Right button takes pen 5 (black); the left one keeps pen 1 (yellow).
    QTest::mousePress(child<QWidget>("col"), Qt::RightButton, {}, PenSwatches::swatchRect(5).center());
    pressCell(9, Qt::LeftButton);
    pressCell(10, Qt::RightButton);
    pressCell(11, Qt::MiddleButton);

    const Sprite& sprite = window.model().sprite(1);
    EXPECT_EQ(sprite[9], Pen(1));
    EXPECT_EQ(sprite[10], Pen(5));
    EXPECT_EQ(sprite[11], Pen(0));
    EXPECT_EQ(gridColor(9), QColor(0xF4, 0xF4, 0x00));
    EXPECT_EQ(gridColor(10), QColor(0x00, 0x00, 0x00));
    EXPECT_EQ(thumbnailColor(0, 1, 1), QColor(0xF4, 0xF4, 0x00));
    EXPECT_EQ(thumbnailColor(0, 2, 1), QColor(0x00, 0x00, 0x00));
}

TEST_F(EditorWindowTest, PaintingAScrolledOutSpriteStillChangesTheBank) {
    child<QScrollBar>("bar")->setValue(5);
    EXPECT_FALSE(list()->frameShown());
    pressCell(0, Qt::LeftButton);
    EXPECT_EQ(window.model().sprite(1)[0], Pen(1));
    EXPECT_EQ(gridColor(0), QColor(0xF4, 0xF4, 0x00));
    child<QScrollBar>("bar")->setValue(1);
    EXPECT_TRUE(list()->frameShown());
    EXPECT_EQ(thumbnailColor(0, 0, 0), QColor(0xF4, 0xF4, 0x00));
}

TEST_F(EditorWindowTest, LastPageListsSprites109To128AndRefusesSprite128) {
    child<QScrollBar>("bar")->setValue(child<QScrollBar>("bar")->maximum());
    EXPECT_EQ(list()->firstListed(), 109);
    clickThumbnail(18);
    EXPECT_EQ(window.model().currentSprite(), 127);
    clickThumbnail(19);
    EXPECT_EQ(window.model().currentSprite(), 127);
    EXPECT_TRUE(window.windowTitle().endsWith("Sprite N° 127 (1F80-1FBF)"));
}

TEST_F(EditorWindowTest, GuideOpensFromTheStartDirectory) {
    window.findChild<QAction*>("m31")->trigger();
    ASSERT_EQ(desktop.openedDocuments.size(), 1u);
    EXPECT_EQ(desktop.openedDocuments[0], "/start/dir/guide.chm");
}

} // namespace
} // namespace quill::ui
