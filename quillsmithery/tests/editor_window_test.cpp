#include "editor_fixture.h"
#include "platform/guide_window.h"
#include "platform/tests/access_keys.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace quill::ui {
namespace {

using EditorWindowTest = EditorFixture;

TEST_F(EditorWindowTest, StartsOnSpriteOneWithTheDefaultPens) {
    for (int p : {0, 63, 127})
        EXPECT_EQ(gridColor(p), QColor(0x00, 0x00, 0x84)) << p;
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
    pickPen(5, Qt::RightButton);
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

// Pens 1 and 14 have the same colour at start: their numbers tell them apart.
TEST_F(EditorWindowTest, PensShowTheirNumbers) {
    QWidget* swatches = child<QWidget>("col");
    const QImage image = swatches->grab().toImage();
    EXPECT_EQ(image.pixelColor(PenSwatches::swatchRect(1).topLeft() + QPoint(3, 3)),
              image.pixelColor(PenSwatches::swatchRect(14).topLeft() + QPoint(3, 3)));
    EXPECT_NE(image.copy(PenSwatches::swatchRect(1)), image.copy(PenSwatches::swatchRect(14)));

    pickPen(14, Qt::RightButton);
    EXPECT_EQ(child<PenIndicator>("col1")->accessibleName(), "Bouton gauche : encre 1");
    EXPECT_EQ(child<PenIndicator>("col2")->toolTip(), "Bouton droit : encre 14");
}

TEST_F(EditorWindowTest, WheelOverTheThumbnailsScrollsTheList) {
    QWheelEvent wheel(QPointF(50, 50), list()->mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list(), &wheel);
    EXPECT_GT(child<QScrollBar>("bar")->value(), 1);
    EXPECT_EQ(list()->firstListed(), child<QScrollBar>("bar")->value());
}

TEST_F(EditorWindowTest, EveryMenuHasItsOwnAccessKey) {
    QSet<QChar> keys;
    for (QAction* menu : window.menuBar()->actions()) {
        const QString title = menu->text();
        const qsizetype amp = title.indexOf(u'&');
        ASSERT_GE(amp, 0) << title.toStdString();
        EXPECT_FALSE(keys.contains(title[amp + 1].toLower())) << title.toStdString();
        keys.insert(title[amp + 1].toLower());
    }
}

// No two items of a menu share an access key, the ZX0 items among them.
TEST_F(EditorWindowTest, NoTwoItemsOfAMenuShareAnAccessKey) {
    EXPECT_EQ(platform::testing::accessKeyClashes(*window.menuBar()), QStringList());
    for (const char* name : {"zx0", "exportDecoder"})
        EXPECT_FALSE(platform::testing::accessKey(child<QAction>(name)->text()).isNull()) << name;
}

TEST_F(EditorWindowTest, GuideOpensInsideTheProgram) {
    trigger("m31");
    trigger("m31");
    const auto guides = window.findChildren<platform::GuideWindow*>();
    ASSERT_EQ(guides.size(), 1);
    EXPECT_TRUE(guides[0]->isVisible());
    EXPECT_EQ(guides[0]->windowTitle(), "Quillsmithery - Présentation");
}

} // namespace
} // namespace quill::ui

namespace quill::ui {
namespace {

// Ctrl+C copies and Ctrl+V pastes, as everywhere else; F1 and F2 flip.
TEST_F(EditorWindowTest, ShortcutsRunTheEditOperations) {
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pressCell(0, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    clickThumbnail(1);
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.model().sprite(2)[0], Pen(1));
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(window.model().sprite(2)[120], Pen(1));
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(window.model().sprite(2)[127], Pen(1));
    QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(isUsed(window.model().sprite(2)));
}

} // namespace
} // namespace quill::ui
