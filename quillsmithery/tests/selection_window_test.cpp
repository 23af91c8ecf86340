#include "editor_fixture.h"
#include "platform/qt_desktop.h"
#include "shared/ui/colors.h"

#include <QClipboard>
#include <QPushButton>

namespace quill::ui {
namespace {

constexpr int at(int column, int row) {
    return row * Sprite_Columns + column;
}

QColor inkOf(int pen) {
    return cpc::ui::toQColor(cpc::Default_Inks[pen]);
}

// Sprite 1:  1 2 0 0 5       drawn with the pencil, then the Sélection tool chosen.
//            3 4
class Selection : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (const auto& [cell, pen] :
             {std::pair{at(0, 0), 1}, {at(1, 0), 2}, {at(0, 1), 3}, {at(1, 1), 4}, {at(4, 0), 5}})
            paint(cell, pen);
        key(Qt::Key_M);
    }
    const Sprite& shown() { return window.model().sprite(window.model().currentSprite()); }
    void paint(int cell, int pen) {
        trigger("toolPencil");
        pickPen(pen, Qt::LeftButton);
        stroke({cell});
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&window, key, modifiers);
    }
    // The pens of the top left 5 x 3 cells, row by row.
    std::vector<int> corner() {
        std::vector<int> pens;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                pens.push_back(shown()[at(column, row)].number());
        return pens;
    }
    // The last change is one step named `step`: undone it gives `before` back, redone what it
    // made.
    void expectOneStep(const QString& step, const Sprite& before) {
        const Sprite after = shown();
        EXPECT_EQ(child<QAction>("undo")->text(), "Annuler " + step);
        trigger("undo");
        EXPECT_EQ(shown(), before) << step.toStdString();
        trigger("redo");
        EXPECT_EQ(shown(), after) << step.toStdString();
    }
};

// The pixels float while dragged, the bank unchanged beneath them, and go down as one step.
TEST_F(Selection, DraggedInsideItsPixelsMoveAndGoDownAsOneStep) {
    const Sprite before = shown();
    stroke({at(0, 0), at(1, 1)});
    EXPECT_EQ(window.model().selection(), (CellRect{0, 0, 2, 2}));
    stroke({at(1, 1), at(3, 2)});
    EXPECT_EQ(window.model().selection(), (CellRect{2, 1, 2, 2}));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(gridColor(at(2, 1)), inkOf(1));
    EXPECT_EQ(gridColor(at(0, 0)), inkOf(0));
    // Dragged on, the cells it left show what they hold again.
    stroke({at(2, 1), at(2, 0)});
    EXPECT_EQ(gridColor(at(3, 2)), inkOf(0));
    EXPECT_EQ(gridColor(at(3, 1)), inkOf(4));
    key(Qt::Key_Return);
    EXPECT_EQ(corner(), (std::vector<int>{0, 0, 1, 2, 5, //
                                          0, 0, 3, 4, 0, //
                                          0, 0, 0, 0, 0}));
    EXPECT_EQ(window.model().selection(), (CellRect{2, 0, 2, 2}));
    expectOneStep("Déplacement de la sélection", before);
    // A click outside drops the selection, which a click inside it would have taken.
    stroke({at(6, 10)});
    EXPECT_EQ(window.model().selection(), std::nullopt);
}

// Copied, then pasted floating at the same place in sprite 2, whose row 0 is pen 6: opaque, the
// region's pen 0 covers it; transparent, it shows through.
TEST_F(Selection, CopiedAndPastedIntoAnotherSpriteOpaqueOrTransparent) {
    const struct {
        const char* paste;
        QString step;
        int beneath;
    } cases[] = {{"m15", "Coller", 0}, {"pasteTransparent", "Coller en transparence", 6}};
    for (const auto& c : cases) {
        clickThumbnail(0);
        key(Qt::Key_M);
        stroke({at(0, 0), at(2, 1)});
        key(Qt::Key_C, Qt::ControlModifier);
        // The system clipboard has it too, one pixel a cell in the inks' colours.
        ASSERT_EQ(desktop.clipboard.size(), QSize(3, 2));
        EXPECT_EQ(desktop.clipboard.pixelColor(1, 1), inkOf(4));
        EXPECT_EQ(desktop.clipboard.pixelColor(2, 0), inkOf(0));

        clickThumbnail(1);
        for (int column = 0; column < Sprite_Columns; ++column)
            paint(at(column, 0), 6);
        const Sprite before = shown();
        trigger(c.paste);
        EXPECT_EQ(gridColor(at(1, 0)), inkOf(2)) << c.paste;
        key(Qt::Key_Enter);
        EXPECT_EQ(corner(), (std::vector<int>{1, 2, c.beneath, 6, 6, //
                                              3, 4, 0, 0, 0,         //
                                              0, 0, 0, 0, 0}))
            << c.paste;
        expectOneStep(c.step, before);
        EXPECT_EQ(window.model().sprite(1)[at(4, 0)], Pen(5));
    }
}

// Escape abandons a paste still floating, opaque or transparent, from here or from another
// program: the sprite, the grid and the history stay as they were.
TEST_F(Selection, EscapeAbandonsAFloatingPaste) {
    stroke({at(0, 0), at(1, 1)});
    key(Qt::Key_C, Qt::ControlModifier);
    clickThumbnail(1);
    paint(at(0, 0), 6);
    const Sprite before = shown();
    const QString lastStep = child<QAction>("undo")->text();
    for (const char* paste : {"m15", "pasteTransparent"}) {
        trigger(paste);
        ASSERT_EQ(gridColor(at(1, 1)), inkOf(4)) << paste;
        key(Qt::Key_Escape);
        EXPECT_EQ(shown(), before) << paste;
        EXPECT_EQ(gridColor(at(1, 1)), inkOf(0)) << paste;
        EXPECT_EQ(gridColor(at(0, 0)), inkOf(6)) << paste;
        EXPECT_EQ(window.model().selection(), std::nullopt) << paste;
        EXPECT_EQ(child<QAction>("undo")->text(), lastStep) << paste;
    }
    // Moved pixels are no paste: Escape puts them down, as one step.
    key(Qt::Key_M);
    stroke({at(0, 0), at(1, 0)});
    stroke({at(0, 0), at(2, 0)});
    key(Qt::Key_Escape);
    EXPECT_EQ(shown()[at(2, 0)], Pen(6));
    EXPECT_EQ(child<QAction>("undo")->text(), "Annuler Déplacement de la sélection");
}

// Cut and clear leave pen 0; a region cut while it floats leaves pen 0 where it was lifted.
TEST_F(Selection, CutAndClearedAsOneStepEach) {
    const struct {
        const char* name;
        bool moved;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString step;
    } cases[] = {
        {"cut", false, Qt::Key_X, Qt::ControlModifier, "Couper"},
        {"cleared", false, Qt::Key_Delete, {}, "Effacement de la sélection"},
        {"cut while floating", true, Qt::Key_X, Qt::ControlModifier, "Couper"},
    };
    for (const auto& c : cases) {
        const Sprite before = shown();
        stroke({at(0, 0), at(1, 0)});
        if (c.moved) stroke({at(0, 0), at(0, 4)});
        key(c.key, c.modifiers);
        EXPECT_EQ(corner(), (std::vector<int>{0, 0, 0, 0, 5, //
                                              3, 4, 0, 0, 0, //
                                              0, 0, 0, 0, 0}))
            << c.name;
        EXPECT_EQ(shown()[at(0, 4)], Pen(0)) << c.name;
        expectOneStep(c.step, before);
        trigger("undo");
        key(Qt::Key_Escape);
    }
    // What was cut pastes back where it was.
    stroke({at(0, 0), at(1, 0)});
    key(Qt::Key_X, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_Return);
    EXPECT_EQ(corner()[1], 2);
}

// The region 1 2 / 3 4 shifted and flipped inside its rectangle; the 5 beside it stays.
TEST_F(Selection, ShiftsAndFlipsActOnTheRegion) {
    const struct {
        const char* command;
        QString step;
        std::vector<int> region;
    } cases[] = {
        {"shiftLeft", "Décaler vers la gauche", {2, 1, 4, 3}},
        {"shiftRight", "Décaler vers la droite", {2, 1, 4, 3}},
        {"shiftUp", "Décaler vers le haut", {3, 4, 1, 2}},
        {"shiftDown", "Décaler vers le bas", {3, 4, 1, 2}},
        {"m22", "Retournement horizontal", {3, 4, 1, 2}},
        {"m23", "Retournement vertical", {2, 1, 4, 3}},
    };
    stroke({at(0, 0), at(1, 1)});
    for (const auto& c : cases) {
        const Sprite before = shown();
        trigger(c.command);
        EXPECT_EQ(corner(), (std::vector<int>{c.region[0], c.region[1], 0, 0, 5, //
                                              c.region[2], c.region[3], 0, 0, 0, //
                                              0, 0, 0, 0, 0}))
            << c.command;
        expectOneStep(c.step, before);
        trigger("undo");
    }
    // The buttons are the same commands.
    child<QPushButton>("Command8")->click();
    EXPECT_EQ(corner()[0], 2);
}

// Without a selection the keys do what they always did: Ctrl+C copies the sprite (onto the
// system clipboard too), Escape and Delete do nothing; Ctrl+A selects the whole sprite.
TEST_F(Selection, WithoutSelectionTheKeysKeepTheirMeaning) {
    const Sprite before = shown();
    const QString lastStep = child<QAction>("undo")->text();
    key(Qt::Key_Escape);
    key(Qt::Key_Delete);
    key(Qt::Key_Return);
    EXPECT_EQ(child<QAction>("undo")->text(), lastStep);
    key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(desktop.clipboard.size(), QSize(Sprite_Columns, Sprite_Rows));
    EXPECT_EQ(desktop.clipboard.pixelColor(4, 0), inkOf(5));
    clickThumbnail(1);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(child<QAction>("undo")->text(), "Annuler Coller");

    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.model().selection(), (CellRect{0, 0, Sprite_Columns, Sprite_Rows}));
    key(Qt::Key_Delete);
    EXPECT_EQ(shown(), Sprite{});
}

// A picture another program copied pastes floating from the top-left cell, as pens by the
// rules of a sheet: an indexed one's indices, a colour one's inks; colours not the bank's are
// refused with the sheet's words.
TEST_F(Selection, PicturesCopiedElsewherePasteAsPens) {
    key(Qt::Key_C, Qt::ControlModifier); // Coller is enabled by a copy
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(16, qRgb(1, 2, 3)));
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 9);
    QImage colours(2, 1, QImage::Format_RGB32);
    colours.setPixelColor(0, 0, QColor(0xFF, 0xFF, 0x00)); // in 00/80/FF levels: pen 1's ink
    colours.setPixelColor(1, 0, inkOf(9));
    QImage foreign = colours;
    foreign.setPixelColor(1, 0, QColor(0x12, 0x34, 0x56));
    const struct {
        const char* name;
        QImage image;
        QString refusal;
    } cases[] = {
        {"indexed", indexed, {}},
        {"colours", colours, {}},
        {"colours not the bank's", foreign,
         "Couleurs de la planche absentes de la palette : #123456 (case 1)."},
    };
    for (const auto& c : cases) {
        clickThumbnail(2);
        desktop.clipboard = c.image;
        desktop.messages.clear();
        key(Qt::Key_V, Qt::ControlModifier);
        key(Qt::Key_Return);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(desktop.messages.empty()) << c.name;
            EXPECT_EQ(shown()[0], Pen(1)) << c.name;
            EXPECT_EQ(shown()[1], Pen(9)) << c.name;
            EXPECT_EQ(child<QAction>("undo")->text(), "Annuler Coller");
            trigger("undo");
        } else {
            ASSERT_EQ(desktop.messages.size(), 1u);
            EXPECT_EQ(desktop.messages[0].text, c.refusal);
            EXPECT_EQ(shown(), Sprite{});
        }
    }
}

// Two pixels of pens 1 and 9, as another program copies them.
QImage copiedElsewhere() {
    QImage image(2, 1, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(16, qRgb(1, 2, 3)));
    image.setPixel(0, 0, 1);
    image.setPixel(1, 0, 9);
    return image;
}

// Whether Coller, as menu item, as Coller en transparence and as button, can be pressed.
std::vector<bool> pasteEnabled(EditorWindow& window) {
    return {window.findChild<QAction*>("m15")->isEnabled(),
            window.findChild<QAction*>("pasteTransparent")->isEnabled(),
            window.findChild<QPushButton*>("Command5")->isEnabled()};
}

// Ctrl+V, then Entrée to put the floating pixels down: the first two pens of the current sprite.
std::vector<Pen> pastedWithKeys(EditorWindow& window) {
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Return);
    const Sprite& sprite = window.model().sprite(window.model().currentSprite());
    return {sprite[0], sprite[1]};
}

// Coller follows the system clipboard: a picture there, from the start or copied in another
// program since, pastes at once; without one, Coller waits for a cut or a copy here.
TEST(PasteFromTheClipboard, FollowsWhatOtherProgramsCopy) {
    const QImage picture = copiedElsewhere();
    const std::vector<bool> enabled(3, true), disabled(3, false);
    const struct {
        const char* name;
        QImage atStart;
        bool copyHere;
        std::optional<QImage> copiedSince;
        std::vector<bool> paste;
    } cases[] = {
        {"nothing anywhere", {}, false, std::nullopt, disabled},
        {"a picture before the start", picture, false, std::nullopt, enabled},
        {"a picture copied since", {}, false, picture, enabled},
        {"the clipboard emptied since", picture, false, QImage(), disabled},
        {"a copy here, the clipboard emptied since", {}, true, QImage(), enabled},
    };
    for (const auto& c : cases) {
        platform::ScriptedDesktop desktop;
        desktop.clipboard = c.atStart;
        EditorWindow window(desktop);
        window.show();
        if (c.copyHere) window.findChild<QAction*>("m14")->trigger();
        if (c.copiedSince) desktop.setClipboardImage(*c.copiedSince);
        EXPECT_EQ(pasteEnabled(window), c.paste) << c.name;
        if (!c.copyHere && c.paste == enabled) {
            EXPECT_EQ(pastedWithKeys(window), (std::vector{Pen(1), Pen(9)})) << c.name;
        }
    }
}

// Coller pressed as the picture leaves the clipboard, before the change is told: nothing is
// pasted, not the empty sprite of a copy never made.
TEST(PasteFromTheClipboard, APictureGoneBeforeThePasteLeavesTheSprite) {
    platform::ScriptedDesktop desktop;
    desktop.clipboard = copiedElsewhere();
    EditorWindow window(desktop);
    window.show();
    ASSERT_EQ(pastedWithKeys(window), (std::vector{Pen(1), Pen(9)}));
    desktop.clipboard = QImage();
    for (const char* paste : {"m15", "pasteTransparent"}) {
        window.findChild<QAction*>(paste)->trigger();
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_EQ(window.model().sprite(1)[0], Pen(1)) << paste;
    }
}

// The same through Qt's own clipboard on the offscreen platform, set as another program sets it.
TEST(PasteFromTheClipboard, FollowsQtsClipboard) {
    QApplication::clipboard()->clear();
    platform::QtDesktop desktop({"Quillsmithery", "quillsmithery", platform::Language::French});
    EditorWindow window(desktop);
    window.show();
    EXPECT_EQ(pasteEnabled(window), std::vector(3, false));
    QApplication::clipboard()->setImage(copiedElsewhere());
    EXPECT_EQ(pasteEnabled(window), std::vector(3, true));
    EXPECT_EQ(pastedWithKeys(window), (std::vector{Pen(1), Pen(9)}));
    QApplication::clipboard()->clear();
    EXPECT_EQ(pasteEnabled(window), std::vector(3, false));
}

} // namespace
} // namespace quill::ui
