// Fichier > Importer une image…: the dialog over a real sheet, the frames it shows as the choices
// change, the question before sprites are replaced, and the step the history takes.
#include "editor_fixture.h"
#include "platform/file_io.h"
#include "quillsmithery/ui/picture_import_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>
#include <functional>

namespace quill::ui {
namespace {

QRgb inkRgb(FirmwareColor ink) {
    const auto c = cpc::displayColorOf(ink);
    return qRgb(c.red, c.green, c.blue);
}

class PictureImportWindow : public EditorFixture {
protected:
    // Four frames of 8 x 16 pixels, one pixel apart on a transparent background, frame k a
    // bright red bar in column k and an anti-aliased pixel beside it.
    void SetUp() override {
        EditorFixture::SetUp();
        QImage sheet(4 * 9 - 1, 16, QImage::Format_ARGB32);
        sheet.fill(Qt::transparent);
        for (int k = 0; k < 4; ++k)
            for (int y = 0; y < 16; ++y) {
                sheet.setPixel(k * 9 + k, y, qRgb(0xF4, 0, 0));
                sheet.setPixel(k * 9 + k + 1, y, qRgba(0xE8, 0x20, 0x10, 0xC0));
            }
        ASSERT_TRUE(sheet.save(path("bars.png")));
    }

    // The next picture dialog, set up by `choose`, then accepted (when it can be) or cancelled.
    void answerDialog(const std::function<void(PictureImportDialog&)>& choose, bool accept = true) {
        QTimer::singleShot(0, &window, [this, choose, accept] {
            auto* dialog = window.findChild<PictureImportDialog*>("pictureImportDialog");
            ASSERT_NE(dialog, nullptr);
            choose(*dialog);
            accept ? dialog->accept() : dialog->reject();
        });
    }
    void importPicture(const QString& name) {
        desktop.fileAnswers = {path(name)};
        trigger("importPicture");
    }
    static void setBox(PictureImportDialog& dialog, const char* name, int value) {
        dialog.findChild<QSpinBox*>(name)->setValue(value);
    }
    static QString message(PictureImportDialog& dialog) {
        return dialog.findChild<QLabel*>("pictureMessage")->text();
    }
    static bool acceptable(PictureImportDialog& dialog) {
        return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
    }
    QUndoStack* history() { return window.findChild<QUndoStack*>(); }
};

// The dialog cuts as the grid is set, shows each frame in the bank's inks, and the frames go in
// from the current sprite with their animation, one step of the history.
TEST_F(PictureImportWindow, FramesAndTheirAnimationGoInAsOneStep) {
    trigger("nextSprite"); // sprite 2
    const int steps = history()->count();
    answerDialog([](PictureImportDialog& dialog) {
        // The whole picture at first: one frame of 5 x 1 sprites, too large.
        EXPECT_EQ(message(dialog), "Une figure de 5 × 1 sprites est trop grande : 4 × 4 au plus.");
        EXPECT_FALSE(acceptable(dialog));
        setBox(dialog, "frameWidth", 8);
        setBox(dialog, "frameHeight", 16);
        EXPECT_EQ(message(dialog), "4 images de 1 × 1 sprite : sprites 2 à 5.");
        setBox(dialog, "spacingX", 1);
        EXPECT_EQ(message(dialog), "4 images de 1 × 1 sprite : sprites 2 à 5.");
        // Each frame at the CPC's aspect: frame k's bar at its pixels k and k + 1, each twice
        // as wide as high.
        const auto* preview = dialog.findChild<FramesPreview*>("picturePreview");
        const int zoom = preview->zoom();
        EXPECT_EQ(zoom, FramesPreview::Largest_Preview_Zoom); // four frames fit at the largest
        const QImage shown = preview->picture();
        const int frameStep = 8 * 2 * zoom + FramesPreview::Frame_Gap;
        const int y = 5 * zoom;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(shown.pixel(k * frameStep + 2 * zoom * k, y), inkRgb(FirmwareColor(6))) << k;
            EXPECT_EQ(shown.pixel(k * frameStep + 2 * zoom * (k + 2) - 1, y + zoom - 1),
                      inkRgb(FirmwareColor(6)));
            EXPECT_EQ(shown.pixel(k * frameStep + 2 * zoom * (k + 2), y),
                      inkRgb(cpc::Default_Inks[0]));
        }
        dialog.findChild<QLineEdit*>("animationName")->setText("2walk");
        EXPECT_FALSE(acceptable(dialog));
        dialog.findChild<QLineEdit*>("animationName")->setText("walk");
        setBox(dialog, "frameDuration", 6);
        EXPECT_TRUE(acceptable(dialog));
    });
    importPicture("bars.png");
    EXPECT_TRUE(desktop.questions.empty()); // sprites 2 to 5 were empty
    ASSERT_EQ(history()->count(), steps + 1);
    EXPECT_EQ(history()->undoText(), "Importer une image");
    const auto& bank = window.model().spriteBank();
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 16; ++y) {
            EXPECT_EQ(bank[2 + k][y * 8 + k], Pen(3)) << k;
            EXPECT_EQ(bank[2 + k][y * 8 + k + 1], Pen(3)) << k; // the smoothed edge too
            EXPECT_EQ(bank[2 + k][y * 8 + k + 2], Pen(0)) << k;
        }
    ASSERT_EQ(window.model().animations().size(), 1u);
    EXPECT_EQ(window.model().animations()[0],
              (Animation{"walk", 2, {1, 1}, Playback::Loop, {6, 6, 6, 6}, 0}));

    history()->undo();
    EXPECT_FALSE(isUsed(window.model().spriteBank()[2]));
    EXPECT_TRUE(window.model().animations().empty());
}

// Sprites that are not empty are replaced only on Oui; cancelled, nothing changes.
TEST_F(PictureImportWindow, SpritesThatAreNotEmptyAreAskedAbout) {
    const auto chooseFrames = [](PictureImportDialog& dialog) {
        setBox(dialog, "frameWidth", 8);
        setBox(dialog, "spacingX", 1);
        dialog.findChild<QComboBox*>("transparency")->setCurrentIndex(3); // none: all opaque
    };
    answerDialog(chooseFrames);
    importPicture("bars.png");
    const auto once = window.model().spriteBank();
    ASSERT_TRUE(isUsed(once[4]));
    // No transparency: what was transparent is black, the default inks' pen 5.
    EXPECT_EQ(once[1][7], Pen(5));

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        const int steps = history()->count();
        desktop.questions.clear();
        desktop.yesNoAnswers = {yes};
        answerDialog([](PictureImportDialog& dialog) {
            setBox(dialog, "frameWidth", 8);
            setBox(dialog, "spacingX", 1);
            setBox(dialog, "firstSprite", 3);
        });
        importPicture("bars.png");
        ASSERT_EQ(desktop.questions.size(), 1u);
        EXPECT_EQ(desktop.questions[0].text,
                  "Les sprites 3 à 6 ne sont pas tous vides.\nLes remplacer par les images ?");
        EXPECT_EQ(history()->count(), steps + (yes ? 1 : 0));
        EXPECT_EQ(window.model().spriteBank()[3][7], Pen(yes ? 0 : 5));
    }
    const int steps = history()->count();
    answerDialog([](PictureImportDialog&) {}, false);
    importPicture("bars.png");
    EXPECT_EQ(history()->count(), steps);
}

// A background drawn opaque becomes pen 0 when named, or taken from the top-left pixel.
TEST_F(PictureImportWindow, BackgroundColourBecomesPenZero) {
    QImage picture(8, 16, QImage::Format_RGB32);
    picture.fill(qRgb(0xFF, 0, 0xFF));
    picture.setPixel(3, 3, qRgb(0xF4, 0xF4, 0xF4));
    ASSERT_TRUE(picture.save(path("magenta.png")));
    answerDialog([](PictureImportDialog& dialog) {
        auto* transparency = dialog.findChild<QComboBox*>("transparency");
        const auto pens = [&] {
            const Sprite& sprite = dialog.frames()->sprites.at(0);
            return std::pair(sprite[0].number(), sprite[3 * 8 + 3].number());
        };
        EXPECT_EQ(pens(), std::pair(7, 4)); // magenta is the default inks' pen 7
        transparency->setCurrentIndex(1);
        EXPECT_EQ(pens(), std::pair(0, 4));
        transparency->setCurrentIndex(2);
        auto* named = dialog.findChild<QLineEdit*>("transparentColor");
        EXPECT_TRUE(named->isEnabled());
        named->setText("#F4F4F4");
        EXPECT_EQ(pens(), std::pair(7, 0));
        transparency->setCurrentIndex(0);
        EXPECT_FALSE(named->isEnabled());
    });
    importPicture("magenta.png");
    EXPECT_EQ(window.model().spriteBank()[1][0], Pen(7));
}

// A clear top-left pixel names no background, though its RGB (black, as many PNGs store clear)
// is that of the opaque black drawn; a colour that is not #RRGGBB is said and takes nothing in.
TEST_F(PictureImportWindow, OnlyAnOpaqueCornerOrAWholeColourNamesTheBackground) {
    QImage picture(8, 16, QImage::Format_ARGB32);
    picture.fill(0x00000000);
    picture.setPixel(3, 3, qRgb(0, 0, 0));
    PictureImportDialog dialog(picture, cpc::Default_Inks, 1, {}, nullptr);
    auto* transparency = dialog.findChild<QComboBox*>("transparency");
    transparency->setCurrentIndex(1);
    ASSERT_TRUE(dialog.frames());
    EXPECT_EQ(dialog.frames()->sprites.at(0)[3 * 8 + 3], Pen(5)); // black: the default inks' 5
    EXPECT_EQ(dialog.frames()->sprites.at(0)[0], Pen(0));

    transparency->setCurrentIndex(2);
    auto* named = dialog.findChild<QLineEdit*>("transparentColor");
    for (const char* wrong : {"#F4F4", "F4F4F4", "#F4F4FG"}) {
        named->setText(wrong);
        EXPECT_EQ(message(dialog), QString("« %1 » n'est pas une couleur #RRVVBB.").arg(wrong));
        EXPECT_FALSE(acceptable(dialog)) << wrong;
        EXPECT_FALSE(dialog.frames());
    }
    named->setText("#000000");
    EXPECT_TRUE(acceptable(dialog));
    EXPECT_EQ(dialog.frames()->sprites.at(0)[3 * 8 + 3], Pen(0));
}

// A picture refused as prismut refuses it: its message, and no dialog.
TEST_F(PictureImportWindow, RefusedPicturesAreSaidAndChangeNothing) {
    const auto whole = platform::readFileStart(path("bars.png"), 1 << 20);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(
        platform::writeFileWhole(path("cut.png"), std::span(*whole).first(whole->size() - 20)));
    const auto before = window.model().spriteBank();
    importPicture("cut.png");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Impossible de lire cette image : image incomplète, le fichier s'arrête avant la fin "
              "de l'image.");
    EXPECT_EQ(window.model().spriteBank(), before);
    EXPECT_EQ(window.findChild<PictureImportDialog*>(), nullptr);
}

} // namespace
} // namespace quill::ui
