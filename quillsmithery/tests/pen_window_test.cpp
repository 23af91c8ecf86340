#include "editor_fixture.h"
#include "platform/file_io.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/ui/pen_dialog.h"
#include "shared/model/palette_file.h"
#include "shared/ui/colors.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>

namespace quill::ui {
namespace {

constexpr Pen From(1), To(4);
const QString Keep_Question =
    "Les sprites peuvent garder leurs stylos, qui prennent les nouvelles encres, ou garder leurs "
    "couleurs : chaque stylo devient celui dont la nouvelle encre est la plus proche.";

// Every sprite striped with pens 0, 1, 2; walk: three frames of one sprite, sprites 5..7.
class PenWindow : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        for (Sprite& sprite : striped_)
            for (int p = 0; p < Sprite_Pixels; ++p)
                sprite[p] = Pen(p % 3);
        ASSERT_TRUE(platform::writeFileWhole(path("hero.sbk"),
                                             saveSpriteBank(striped_, cpc::Default_Inks)));
        ASSERT_TRUE(platform::writeFileWhole(path("hero.sbk.anim"),
                                             std::string("walk 5 1x1 loop 8,8,8\n")));
        desktop.fileAnswers = {path("hero.sbk")};
        trigger("m02");
        ASSERT_EQ(bank(), striped_);
    }
    const SpriteBank& bank() { return window.model().spriteBank(); }
    // The selection dragged with the Sélection tool, the pencil taken back.
    void select(const std::optional<CellRect>& region) {
        if (!region) return;
        trigger("selectTool");
        stroke({region->y * Sprite_Columns + region->x,
                (region->y + region->height - 1) * Sprite_Columns + region->x + region->width - 1});
        trigger("toolPencil");
        ASSERT_EQ(window.model().selection(), region);
    }
    // Sprites chosen with Ctrl beside the current one.
    void choose(const std::vector<int>& sprites) {
        for (int sprite : sprites)
            if (sprite != window.model().currentSprite())
                QTest::mouseClick(
                    list(), Qt::LeftButton, Qt::ControlModifier,
                    SpriteList::thumbnailRect(sprite - list()->firstListed()).center());
        ASSERT_EQ(window.model().chosenSprites(), sprites);
    }

    // The next pen dialog answered with pens a and b, and a scope when it asks for one; what it
    // offered is kept in `offered`.
    void answerPenDialog(int a, int b, const char* scope = nullptr, bool accept = true) {
        QTimer::singleShot(0, &window, [this, a, b, scope, accept] {
            auto* dialog = window.findChild<PenDialog*>("penDialog");
            ASSERT_NE(dialog, nullptr);
            offered.clear();
            for (auto* button : dialog->findChildren<QRadioButton*>())
                offered.push_back({button->objectName(), button->isEnabled(), button->isChecked()});
            dialog->findChild<QComboBox*>("penA")->setCurrentIndex(a);
            dialog->findChild<QComboBox*>("penB")->setCurrentIndex(b);
            if (scope) dialog->findChild<QRadioButton*>(scope)->setChecked(true);
            accept ? dialog->accept() : dialog->reject();
        });
    }
    struct Offer {
        QString scope;
        bool enabled;
        bool checked;
        bool operator==(const Offer&) const = default;
    };
    // The last change was the one step `step`: undone, the bank and the inks are as before.
    void expectOneStep(const QString& step, const SpriteBank& before, const Palette& inks) {
        const SpriteBank after = bank();
        const Palette afterInks = window.model().palette();
        EXPECT_EQ(child<QAction>("undo")->text(), "Annuler " + step);
        trigger("undo");
        EXPECT_EQ(bank(), before);
        EXPECT_EQ(window.model().palette(), inks);
        trigger("redo");
        EXPECT_EQ(bank(), after);
        EXPECT_EQ(window.model().palette(), afterInks);
    }
    QImage shown() { return grid()->grab().toImage(); }
    QImage listed() { return list()->grab().toImage(); }

    SpriteBank striped_{};
    std::vector<Offer> offered;
};

TEST_F(PenWindow, ReplacesAPenInEachScope) {
    const struct {
        const char* scope;
        int current;
        std::optional<CellRect> selection;
        std::vector<int> chosen;
        std::function<bool(int, int, int)> inScope; // sprite, column, row
    } cases[] = {
        {"scopeSelection",
         2,
         CellRect{2, 3, 3, 2},
         {},
         [](int slot, int x, int y) { return slot == 2 && x >= 2 && x < 5 && y >= 3 && y < 5; }},
        {"scopeSprite", 2, {}, {}, [](int slot, int, int) { return slot == 2; }},
        {"scopeFrames", 6, {}, {}, [](int slot, int, int) { return slot >= 5 && slot <= 7; }},
        {"scopeChosen", 9, {}, {9, 11}, [](int slot, int, int) { return slot == 9 || slot == 11; }},
        {"scopeAll", 2, {}, {}, [](int slot, int, int) { return isEditableSprite(slot); }},
    };
    for (const auto& c : cases) {
        clickThumbnail(c.current - list()->firstListed());
        select(c.selection);
        choose(c.chosen);
        answerPenDialog(From.number(), To.number(), c.scope);
        trigger("replacePen");
        for (int slot = 0; slot < Bank_Slots; ++slot)
            for (int p = 0; p < Sprite_Pixels; ++p) {
                const bool replaced = striped_[slot][p] == From &&
                                      c.inScope(slot, p % Sprite_Columns, p / Sprite_Columns);
                ASSERT_EQ(bank()[slot][p], replaced ? To : striped_[slot][p])
                    << c.scope << ": sprite " << slot << " pixel " << p;
            }
        expectOneStep("Remplacer un stylo", striped_, cpc::Default_Inks);
        trigger("undo");
    }
}

// A scope that holds nothing cannot be chosen; the selection is the first choice when there is one.
TEST_F(PenWindow, ReplaceOffersOnlyScopesThatHoldSprites) {
    const auto offer = [](const char* scope, bool enabled, bool checked = false) {
        return Offer{scope, enabled, checked};
    };
    answerPenDialog(1, 1, nullptr, false);
    trigger("replacePen");
    EXPECT_EQ(offered,
              (std::vector<Offer>{offer("scopeSelection", false), offer("scopeSprite", true, true),
                                  offer("scopeFrames", false), offer("scopeChosen", false),
                                  offer("scopeAll", true)}));

    clickThumbnail(5 - list()->firstListed());
    select(CellRect{0, 0, 2, 1});
    choose({5, 6});
    answerPenDialog(1, 1, nullptr, false);
    trigger("replacePen");
    EXPECT_EQ(offered, (std::vector<Offer>{offer("scopeSelection", true, true),
                                           offer("scopeSprite", true), offer("scopeFrames", true),
                                           offer("scopeChosen", true), offer("scopeAll", true)}));
    EXPECT_EQ(bank(), striped_);
    EXPECT_FALSE(child<QAction>("undo")->isEnabled());
}

TEST_F(PenWindow, SwappedPensLookTheSame) {
    const QImage grid = shown(), thumbnails = listed();
    answerPenDialog(1, 0);
    trigger("swapPens");
    EXPECT_TRUE(offered.empty()); // no scope: every sprite
    EXPECT_EQ(shown(), grid);
    EXPECT_EQ(listed(), thumbnails);
    EXPECT_EQ(window.model().palette()[0], cpc::Default_Inks[1]);
    EXPECT_EQ(window.model().palette()[1], cpc::Default_Inks[0]);
    EXPECT_EQ(bank()[127][1], Pen(0));
    EXPECT_EQ(bank()[127][0], Pen(1));
    expectOneStep("Échanger deux stylos", striped_, cpc::Default_Inks);
}

// The buttons keep their colours: left on pen 4 and right on pen 9, pens 4 and 11 swapped, the
// left button is on pen 11 and draws pen 4's old ink; undone, back on pen 4.
TEST_F(PenWindow, SwappedPensTakeTheMouseButtonsWithThem) {
    pickPen(4, Qt::LeftButton);
    pickPen(9, Qt::RightButton);
    answerPenDialog(4, 11);
    trigger("swapPens");
    EXPECT_EQ(window.model().penOf(MouseButton::Left), Pen(11));
    EXPECT_EQ(window.model().penOf(MouseButton::Right), Pen(9));
    EXPECT_EQ(child<PenIndicator>("col1")->accessibleName(), "Bouton gauche : encre 11");
    EXPECT_EQ(indicatorColor("col1"), cpc::ui::toQColor(cpc::Default_Inks[4]));
    stroke({0});
    EXPECT_EQ(gridColor(0), cpc::ui::toQColor(cpc::Default_Inks[4]));
    trigger("undo");
    trigger("undo");
    EXPECT_EQ(window.model().penOf(MouseButton::Left), Pen(4));
    EXPECT_EQ(indicatorColor("col1"), cpc::ui::toQColor(cpc::Default_Inks[4]));
    trigger("redo");
    EXPECT_EQ(window.model().penOf(MouseButton::Left), Pen(11));
}

// The inks of the default palette's pens 1..15 moved three pens on among them, as a game's
// palette might hold them; pen 0, the background, keeps its ink.
Palette rotatedInks() {
    Palette inks;
    inks[0] = cpc::Default_Inks[0];
    for (int pen = 1; pen < Pen::Count; ++pen)
        inks[1 + (pen + 2) % 15] = cpc::Default_Inks[pen];
    return inks;
}

TEST_F(PenWindow, ChargerAsksWhetherTheSpritesKeepTheirPensOrTheirColours) {
    ASSERT_TRUE(platform::writeFileWhole(path("game.col"), cpc::savePaletteFile(rotatedInks())));
    const QImage grid = shown();
    const auto load = [this](int answer) {
        desktop.questions.clear();
        desktop.messages.clear();
        desktop.choiceAnswers = {answer};
        desktop.fileAnswers = {path("game.col")};
        QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);
    };

    load(-1); // Annuler
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_EQ(desktop.questions[0].title, "Charger une palette");
    EXPECT_EQ(window.model().palette(), cpc::Default_Inks);
    EXPECT_FALSE(child<QAction>("undo")->isEnabled());

    load(0); // Garder les stylos, as without the question
    EXPECT_EQ(window.model().palette(), rotatedInks());
    EXPECT_EQ(bank(), striped_);
    EXPECT_TRUE(desktop.messages.empty());
    expectOneStep("Charger une palette", striped_, cpc::Default_Inks);
    trigger("undo");

    load(1); // Garder les couleurs
    EXPECT_EQ(window.model().palette(), rotatedInks());
    EXPECT_EQ(bank()[1][2], Pen(5)); // bright cyan, now on pen 5
    EXPECT_EQ(shown(), grid);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Toutes les couleurs des sprites sont dans la nouvelle palette.");
    expectOneStep("Charger une palette", striped_, cpc::Default_Inks);

    // The same inks again: both answers would do the same, so nothing is asked.
    load(1);
    EXPECT_TRUE(desktop.questions.empty());
}

// Sprite 1 holds every pen, under the default inks. Keeping the colours leaves pen 0 where it is
// (the transparent pen of masked sprites), and pens that would become one are named first, with
// Annuler.
TEST_F(PenWindow, KeepingColoursLeavesPenZeroAndAsksBeforePensMerge) {
    SpriteBank everyPen{};
    for (int p = 0; p < Sprite_Pixels; ++p)
        everyPen[1][p] = Pen(p % Pen::Count);
    ASSERT_TRUE(
        platform::writeFileWhole(path("every.sbk"), saveSpriteBank(everyPen, cpc::Default_Inks)));
    desktop.fileAnswers = {path("every.sbk")};
    trigger("m02");
    ASSERT_EQ(bank(), everyPen);

    // Black on pen 0, the background's blue on pen 6 in place of bright blue, bright red and pink
    // swapped.
    Palette blueOnSix = cpc::Default_Inks;
    blueOnSix[0] = FirmwareColor(0);
    blueOnSix[6] = FirmwareColor(1);
    std::swap(blueOnSix[3], blueOnSix[11]);
    // Bright yellow gone (pens 1 and 14), pastel yellow on pen 9, magenta for sky blue (15).
    Palette paler = cpc::Default_Inks;
    paler[1] = paler[14] = FirmwareColor(13);
    paler[9] = FirmwareColor(25);
    paler[15] = FirmwareColor(4);
    const QString merges = "Pour garder les couleurs, des stylos se confondent :\n"
                           "les stylos 1, 9 et 14 deviennent le stylo 9 ;\n"
                           "les stylos 10 et 15 deviennent le stylo 10.";
    const struct {
        const char* name;
        Palette inks;
        std::deque<int> answers;
        QStringList questions;
        std::map<int, int> moved; // pens that change, when the change is made
        QString message;
    } cases[] = {
        {"pen 0 stays",
         blueOnSix,
         {1},
         {Keep_Question},
         {{3, 11}, {11, 3}},
         "1 stylo n'avait pas sa couleur exacte dans la nouvelle palette : il a pris la plus "
         "proche."},
        {"merges named, then made",
         paler,
         {1, 0},
         {Keep_Question, merges},
         {{1, 9}, {14, 9}, {15, 10}},
         "4 stylos n'avaient pas leur couleur exacte dans la nouvelle palette : ils ont pris la "
         "plus proche."},
        {"merges named, then Annuler", paler, {1, -1}, {Keep_Question, merges}, {}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::writeFileWhole(path("game.col"), cpc::savePaletteFile(c.inks)));
        desktop.questions.clear();
        desktop.messages.clear();
        desktop.choiceAnswers = c.answers;
        desktop.fileAnswers = {path("game.col")};
        QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);

        QStringList asked;
        for (const auto& question : desktop.questions)
            asked << question.text;
        EXPECT_EQ(asked, c.questions) << c.name;
        SpriteBank expected = everyPen;
        for (Pen& pen : expected[1])
            if (c.moved.contains(pen.number())) pen = Pen(c.moved.at(pen.number()));
        EXPECT_EQ(bank(), expected) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(desktop.messages.empty()) << c.name;
            EXPECT_EQ(window.model().palette(), cpc::Default_Inks) << c.name;
            EXPECT_FALSE(child<QAction>("undo")->isEnabled()) << c.name;
            continue;
        }
        ASSERT_EQ(desktop.messages.size(), 1u) << c.name;
        EXPECT_EQ(desktop.messages[0].text, c.message) << c.name;
        expectOneStep("Charger une palette", everyPen, cpc::Default_Inks);
        trigger("undo");
    }
}

TEST_F(PenWindow, ImporterKeepingColoursTakesTheNearestInks) {
    Palette imported = cpc::Default_Inks;
    imported[2] = FirmwareColor(0); // black: no pen holds bright cyan (20) any more
    ASSERT_TRUE(platform::writeFileWhole(path("other.sbk"), saveSpriteBank({}, imported)));
    SpriteBank before = bank();
    desktop.choiceAnswers = {1};
    desktop.fileAnswers = {path("other.sbk")};
    QTest::mouseClick(child<QPushButton>("Command6"), Qt::LeftButton);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "1 stylo n'avait pas sa couleur exacte dans la nouvelle "
                                        "palette : il a pris la plus proche.");
    EXPECT_EQ(window.model().palette(), imported);
    // Dark blue and yellow keep their pens; bright cyan takes dark cyan, on pen 8.
    EXPECT_EQ(std::vector(bank()[1].begin(), bank()[1].begin() + 3),
              (std::vector{Pen(0), Pen(1), Pen(8)}));
    expectOneStep("Importer une palette", before, cpc::Default_Inks);
}

} // namespace
} // namespace quill::ui
