#include "editor_fixture.h"
#include "platform/file_io.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_source.h"
#include "shared/ui/colors.h"

#include <QDir>
#include <QImageReader>

namespace quill::ui {
namespace {

// walk: four frames of a 2 x 2 figure over sprites 1..16, each frame 16 x 32 cells:
//   frame k = sprites 4k+1 4k+2
//             sprites 4k+3 4k+4
constexpr int Figure_Width = 16;
constexpr int cellAt(int x, int y) {
    return y * Figure_Width + x;
}
// The sprite and pixel under cell (x, y) of the frame from sprite `first`.
struct Place {
    int sprite;
    int pixel;
};
constexpr Place placeOf(int first, int x, int y) {
    return {first + y / Sprite_Rows * 2 + x / Sprite_Columns,
            y % Sprite_Rows * Sprite_Columns + x % Sprite_Columns};
}

class FigureWindow : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        openBank("walk 1 2x2 loop 8,8,8,8\n");
        ASSERT_TRUE(desktop.messages.empty());
    }
    // A bank of empty sprites, with the .anim file beside it when there is a text for one.
    void openBank(const std::optional<std::string>& animations, const SpriteBank& bank = {}) {
        ASSERT_TRUE(platform::writeFileWhole(path("hero.sbk"),
                                             saveSpriteBank(bank, window.model().palette())));
        QFile::remove(path("hero.sbk.anim"));
        if (animations) {
            ASSERT_TRUE(platform::writeFileWhole(path("hero.sbk.anim"), *animations));
        }
        desktop.fileAnswers = {path("hero.sbk")};
        trigger("m02");
    }
    void showFigureOf(int sprite) {
        if (!child<QAction>("figureMode")->isChecked()) QTest::keyClick(&window, Qt::Key_F);
        ASSERT_TRUE(child<QAction>("figureMode")->isChecked());
        clickThumbnail(sprite - list()->firstListed());
    }
    Pen penAt(Place at) { return window.model().sprite(at.sprite)[at.pixel]; }
    const SpriteBank& bank() { return window.model().spriteBank(); }
    QColor inkOf(int pen) { return cpc::ui::toQColor(window.model().palette()[pen]); }
    // The last change was one step named `step`: undone, the whole bank is `before` again.
    void expectOneStep(const QString& step, const SpriteBank& before) {
        const SpriteBank after = bank();
        EXPECT_EQ(child<QAction>("undo")->text(), "Annuler " + step);
        trigger("undo");
        EXPECT_EQ(bank(), before) << step.toStdString();
        trigger("redo");
        EXPECT_EQ(bank(), after) << step.toStdString();
    }
};

TEST_F(FigureWindow, TheGridShowsTheWholeFrameInTheSpritesArea) {
    showFigureOf(6);
    EXPECT_EQ(window.model().currentFigure(), Figure(5, {2, 2}));
    // 16 x 32 cells of half the size: the same area as a sprite's 8 x 16.
    EXPECT_EQ(grid()->figureCellRect(cellAt(15, 31)).bottomRight(),
              SpriteGrid::cellRect(Sprite_Pixels - 1).bottomRight());
    // A sprite in no animation is drawn alone, as without the switch.
    clickThumbnail(19);
    EXPECT_EQ(grid()->figureCellRect(Sprite_Pixels - 1), SpriteGrid::cellRect(Sprite_Pixels - 1));
}

// A line and a fill cross the sprites of the frame holding sprite 6 (sprites 5..8); the fill
// stops at the frame's edges, and every sprite's thumbnail follows.
TEST_F(FigureWindow, LineAndFillCrossTheFramesSprites) {
    showFigureOf(6);
    QTest::keyClick(&window, Qt::Key_L);
    SpriteBank before = bank();
    stroke({cellAt(0, 0), cellAt(15, 20)}); // through sprites 5, 6 and 8
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 11}, {15, 20}})
        EXPECT_EQ(penAt(placeOf(5, x, y)), Pen(1)) << x << "," << y;
    for (int sprite = 5; sprite <= 8; ++sprite)
        EXPECT_EQ(isUsed(window.model().sprite(sprite)), sprite != 7) << sprite;
    expectOneStep("Ligne", before);

    trigger("undo");
    pickPen(3, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_G);
    before = bank();
    pressCell(cellAt(12, 30), Qt::LeftButton);
    Sprite filled;
    filled.fill(Pen(3));
    for (int sprite = 1; sprite <= 9; ++sprite)
        EXPECT_EQ(window.model().sprite(sprite), sprite >= 5 && sprite <= 8 ? filled : Sprite{})
            << sprite;
    for (int k = 4; k < 8; ++k)
        EXPECT_EQ(thumbnailColor(k, 7, 15), inkOf(3)) << k;
    EXPECT_EQ(thumbnailColor(8, 0, 0), inkOf(0));
    expectOneStep("Remplissage", before);
}

// A 2 x 2 frame keeps cells of the Mode 0 shape at every window size and zoom, each press
// painting the pixel of the sprite under it, in any of the four.
TEST_F(FigureWindow, GrownOrZoomedTheFrameStillPaintsTheCellUnderThePointer) {
    const struct {
        QSize client;
        int zoom;
        QSize steps;
    } cases[] = {
        {{790, 553}, 0, {20, 12}},   {{1185, 830}, 0, {30, 18}},  {{1185, 830}, -1, {25, 15}},
        {{1920, 1010}, 0, {40, 24}}, {{1920, 1010}, 1, {45, 27}},
    };
    showFigureOf(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.client.width() << " x " << c.client.height() << ", zoom " << c.zoom);
        resizeClient(c.client);
        zoom(c.zoom);
        EXPECT_EQ(grid()->figureCellRect(cellAt(15, 31)),
                  QRect(15 * c.steps.width(), 31 * c.steps.height(), c.steps.width() + 1,
                        c.steps.height() + 1));
        for (const auto& [x, y] : {std::pair{0, 1}, {9, 3}, {2, 20}, {15, 31}}) {
            const Place place = placeOf(1, x, y);
            ASSERT_EQ(penAt(place), Pen(0));
            pressCell(cellAt(x, y), Qt::LeftButton);
            QTest::mouseRelease(grid(), Qt::LeftButton, {}, cellCenter(cellAt(x, y)));
            EXPECT_EQ(penAt(place), window.model().penOf(MouseButton::Left))
                << "cell " << x << ", " << y;
            trigger("undo");
        }
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    }
}

// Mirror drawing mirrors across the 16-wide figure's middle, into the other sprite; the picker
// reads across the sprites too.
TEST_F(FigureWindow, MirrorAndPickerWorkAcrossTheFigure) {
    showFigureOf(1);
    trigger("mirrorDrawing");
    stroke({cellAt(1, 2), cellAt(3, 2)});
    for (int x : {1, 2, 3, 12, 13, 14})
        EXPECT_EQ(penAt(placeOf(1, x, 2)), Pen(1)) << x;
    EXPECT_EQ(penAt(placeOf(1, 7, 2)), Pen(0));
    EXPECT_EQ(placeOf(1, 14, 2).sprite, 2);
    expectOneStep("Peinture", SpriteBank{});

    pickPen(5, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_I);
    pressCell(cellAt(13, 2), Qt::LeftButton);
    EXPECT_EQ(window.model().penOf(MouseButton::Left), Pen(1));
}

// The Edition and Effets commands on a whole figure: a pixel painted at `from` lands at `to`,
// every sprite of the frame in one step.
TEST_F(FigureWindow, EffectsActOnTheWholeFigure) {
    const struct {
        const char* action;
        QString step;
        std::pair<int, int> from;
        std::optional<std::pair<int, int>> to;
    } cases[] = {
        {"shiftRight", "Décaler vers la droite", {15, 0}, std::pair{0, 0}},
        {"shiftLeft", "Décaler vers la gauche", {8, 20}, std::pair{7, 20}},
        {"shiftDown", "Décaler vers le bas", {3, 15}, std::pair{3, 16}},
        {"shiftUp", "Décaler vers le haut", {3, 0}, std::pair{3, 31}},
        {"m22", "Retournement horizontal", {3, 1}, std::pair{3, 30}},
        {"m23", "Retournement vertical", {3, 1}, std::pair{12, 1}},
        {"m11", "Effacement du sprite", {3, 20}, std::nullopt},
    };
    showFigureOf(10);
    for (const auto& c : cases) {
        stroke({cellAt(c.from.first, c.from.second)});
        const SpriteBank before = bank();
        trigger(c.action);
        SpriteBank expected{};
        if (c.to) {
            const Place to = placeOf(9, c.to->first, c.to->second);
            expected[to.sprite][to.pixel] = Pen(1);
        }
        EXPECT_EQ(bank(), expected) << c.action;
        expectOneStep(c.step, before);
        trigger("m11");
    }
}

// Couper and Coller move a whole frame: frame 0's picture into frame 2.
TEST_F(FigureWindow, CutAndPasteAWholeFrame) {
    showFigureOf(1);
    stroke({cellAt(2, 3), cellAt(13, 28)});
    const SpriteBank painted = bank();
    trigger("m13");
    EXPECT_EQ(bank(), SpriteBank{});
    showFigureOf(11);
    const SpriteBank before = bank();
    trigger("m15");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(window.model().sprite(9 + k), painted[1 + k]) << k;
    expectOneStep("Coller", before);
}

// The onion skin under the cells of pen 0 is the frame before at the same place, with the
// switch or without; a sprite in no animation shows the sprite before it.
TEST_F(FigureWindow, OnionSkinShowsThePreviousFrame) {
    showFigureOf(1);
    pickPen(3, Qt::LeftButton);
    stroke({cellAt(10, 20)}); // sprite 4, pixel 34
    clickThumbnail(18);       // sprite 19
    stroke({5});
    grid()->setOnionSkin(true);

    showFigureOf(6);
    const QColor ghost = gridColor(cellAt(10, 20));
    EXPECT_NE(ghost, inkOf(0));
    EXPECT_NE(ghost, inkOf(3));
    EXPECT_EQ(gridColor(cellAt(11, 20)), inkOf(0));
    // Frame 0 has no frame before it.
    showFigureOf(1);
    EXPECT_EQ(gridColor(cellAt(10, 20)), inkOf(3));
    EXPECT_EQ(gridColor(cellAt(10, 4)), inkOf(0));

    trigger("figureMode");
    clickThumbnail(7); // sprite 8 takes sprite 4's place in frame 1, not sprite 7's
    EXPECT_EQ(gridColor(34), ghost);
    clickThumbnail(19); // sprite 20, in no animation: sprite 19 under it
    EXPECT_EQ(gridColor(5), ghost);
    grid()->setOnionSkinSides(OnionSkinSides::Next);
    EXPECT_EQ(gridColor(5), inkOf(0));
    clickThumbnail(17); // sprite 18, the one after is 19
    EXPECT_EQ(gridColor(5), ghost);
}

// Dupliquer l'image copies the frame into the next four sprites: past the animation's end it
// gains a frame of the default duration; over sprites that are not empty it asks first.
TEST_F(FigureWindow, DuplicateFrameCopiesIntoTheNextFrame) {
    showFigureOf(14);
    stroke({cellAt(0, 0), cellAt(15, 31)});
    SpriteBank before = bank();
    const auto animationsBefore = window.model().animations();
    trigger("duplicateFrame");
    EXPECT_TRUE(desktop.questions.empty());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(window.model().sprite(17 + k), before[13 + k]) << k;
    ASSERT_EQ(window.model().animations().size(), 1u);
    EXPECT_EQ(window.model().animations()[0].durations, (std::vector<int>{8, 8, 8, 8, 10}));
    EXPECT_EQ(window.model().currentSprite(), 18);
    EXPECT_EQ(window.model().currentFigure(), Figure(17, {2, 2}));
    trigger("undo");
    EXPECT_EQ(bank(), before);
    EXPECT_EQ(window.model().animations(), animationsBefore);
    trigger("redo");

    // Frame 2 into frame 3, whose sprite 13 is painted: No keeps it, Yes replaces it.
    showFigureOf(11);
    before = bank();
    desktop.yesNoAnswers = {false};
    trigger("duplicateFrame");
    ASSERT_EQ(desktop.questions.size(), 1u);
    // The line from corner to corner went through sprites 13 and 16 only.
    EXPECT_EQ(desktop.questions[0].text,
              "Les sprites 13, 16 ne sont pas vides. Les remplacer par une copie de l'image en "
              "cours ?");
    EXPECT_EQ(bank(), before);
    trigger("duplicateFrame");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(window.model().sprite(13 + k), Sprite{}) << k;
    EXPECT_EQ(window.model().animations()[0].frames(), 5);
    expectOneStep("Dupliquer l'image", before);

    clickThumbnail(19); // sprite 20, now in the fifth frame
    QTest::keyClick(&window, Qt::Key_PageDown);
    trigger("duplicateFrame");
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().text, "Le sprite en cours n'appartient à aucune animation.");
}

// Ctrl+S writes the .anim file beside the bank, Ouvrir reads it back; a bank saved without
// animations leaves no .anim file behind to disagree with it.
TEST_F(FigureWindow, TheAnimationFileGoesWithTheBank) {
    showFigureOf(13);
    trigger("duplicateFrame");
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.windowTitle().endsWith("*"));
    const auto text = platform::readFileStart(path("hero.sbk.anim"), 1000);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "walk 1 2x2 loop 8,8,8,8,10\n");

    trigger("m01");
    EXPECT_TRUE(window.model().animations().empty());
    desktop.fileAnswers = {path("hero.sbk")};
    trigger("m02");
    ASSERT_EQ(window.model().animations().size(), 1u);
    EXPECT_EQ(window.model().animations()[0].frames(), 5);

    trigger("m01");
    desktop.fileAnswers = {path("hero.sbk")};
    trigger("m03");
    EXPECT_FALSE(QFile::exists(path("hero.sbk.anim")));
    EXPECT_TRUE(QFile::exists(path("hero.sbk")));
}

// A .anim file that cannot be written is told as a failed save: the bank stays unsaved.
TEST_F(FigureWindow, AnAnimationFileNotWrittenIsAFailedSave) {
    ASSERT_TRUE(QFile::remove(path("hero.sbk.anim")));
    ASSERT_TRUE(QDir(folder.path()).mkpath("hero.sbk.anim/inside"));
    desktop.messages.clear();
    showFigureOf(13);
    trigger("duplicateFrame"); // a fifth frame
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Erreur");
    EXPECT_TRUE(desktop.messages[0].text.startsWith("Les animations n'ont pas été enregistrées"));
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
}

// A broken .anim file never keeps the bank from opening: what it could not take is told,
// line by line, once the bank is open.
TEST_F(FigureWindow, ABrokenAnimationFileIsSkippedAndTold) {
    SpriteBank painted{};
    painted[3][0] = Pen(7);
    desktop.messages.clear();
    openBank("# hero\nwalk 1 2x2 loop 8,8,8,8\nbad! 1 1x1 loop 5\nrun 126 2x2 loop 5\n"
             "jump 20 1x1 sideways 5\n\xff\xfe\n",
             painted);
    EXPECT_EQ(window.model().spriteBank(), painted);
    ASSERT_EQ(window.model().animations().size(), 1u);
    EXPECT_EQ(window.model().animations()[0].name, "walk");
    ASSERT_EQ(desktop.messages.size(), 1u);
    const QString text = desktop.messages[0].text;
    EXPECT_TRUE(text.startsWith("La banque est ouverte, sans ce qui suit de son fichier "
                                "d'animations hero.sbk.anim :\n"))
        << text.toStdString();
    for (const char* line : {"ligne 3 :", "ligne 4 :", "ligne 5 :", "ligne 6 :"})
        EXPECT_TRUE(text.contains(line)) << line;
    EXPECT_FALSE(text.contains("ligne 2 :"));

    // Without a file beside it the bank has no animations, and nothing is said.
    desktop.messages.clear();
    openBank(std::nullopt);
    EXPECT_TRUE(window.model().animations().empty());
    EXPECT_TRUE(desktop.messages.empty());
}

// The GIF of the current sprite's animation: its four frames at zoom 2, each Mode 0 pixel
// twice as wide as high.
TEST_F(FigureWindow, TheCurrentAnimationExportsAsAGif) {
    showFigureOf(1);
    stroke({cellAt(0, 0), cellAt(0, 31)});
    desktop.fileAnswers = {path("walk.gif")};
    trigger("exportGif");
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().text, "Animation exportée en GIF!");
    QImageReader reader(path("walk.gif"));
    EXPECT_EQ(reader.imageCount(), 4);
    const QImage first = reader.read();
    ASSERT_EQ(first.size(), QSize(16 * 4, 32 * 2));
    EXPECT_EQ(first.pixelColor(3, 63), inkOf(1));
    EXPECT_EQ(first.pixelColor(4, 63), inkOf(0));
    EXPECT_EQ(reader.nextImageDelay(), 160);

    clickThumbnail(19);
    desktop.fileAnswers = {path("none.gif")};
    trigger("exportGif");
    EXPECT_EQ(desktop.messages.back().text, "Le sprite en cours n'appartient à aucune animation.");
    EXPECT_FALSE(QFile::exists(path("none.gif")));
}

// The animations go out for a game as the command line's --anim and --anim-binary write them:
// the frames as one sprite each with their tables, masked when asked, or the frames as a binary
// whose header names its file; a bank with none says so and writes nothing.
TEST_F(FigureWindow, TheAnimationsExportForAGame) {
    showFigureOf(1);
    stroke({cellAt(0, 0), cellAt(15, 31)});
    const std::vector<Animation> animations = window.model().animations();
    const auto written = [&](const QString& name) {
        const auto bytes = platform::readFileStart(path(name), 1 << 20);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    };

    desktop.yesNoAnswers = {true};
    desktop.fileAnswers = {path("hero.asm")};
    trigger("exportAnimationSource");
    const auto source =
        cpc::sourceFiles(animationSourceBlocks(bank(), window.model().palette(), animations,
                                               SpriteMasks::Interleaved),
                         path("hero.asm").toStdString(), cpc::SourceNotation::Assembler);
    ASSERT_EQ(source.size(), 1u);
    const auto asm_ = written("hero.asm");
    EXPECT_EQ(std::string(asm_.begin(), asm_.end()), source[0].text);

    desktop.yesNoAnswers = {false};
    desktop.fileAnswers = {path("frames.bin")};
    trigger("exportAnimationBinary");
    EXPECT_EQ(desktop.messages.back().text, "Animations exportées!");
    EXPECT_EQ(written("frames.bin"), animationBinaryFile(bank(), animations, SpriteMasks::Without,
                                                         *cpc::disc::amsdosName("FRAMES.BIN")));

    desktop.saveChoices = {platform::SaveChoice::Discard};
    openBank(std::nullopt);
    desktop.fileAnswers = {path("none.bin")};
    trigger("exportAnimationBinary");
    EXPECT_EQ(desktop.messages.back().text, "La banque n'a aucune animation à exporter.");
    EXPECT_FALSE(QFile::exists(path("none.bin")));
}

} // namespace
} // namespace quill::ui
