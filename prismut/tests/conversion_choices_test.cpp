#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/fresh_settings.h"
#include "prismut/model/screen_file.h"
#include "prismut/ui/frame_window.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/palette_file.h"
#include "shared/ui/colors.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace prism::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ConversionChoices : public ::testing::Test {
protected:
    void SetUp() override { frame->show(); }

    QAction* action(const char* name) { return frame->findChild<QAction*>(name); }
    void convert() {
        QTest::mouseClick(frame->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    void open(const QString& name) {
        desktop.fileAnswers = {path(name)};
        action("m01")->trigger();
    }
    QColor shown(int x, int y) { return frame->preview().pixelColor(x, y); }

    platform::testing::FreshSettings settings;
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    std::unique_ptr<FrameWindow> frame = std::make_unique<FrameWindow>(desktop, folder.path());
};

TEST_F(ConversionChoices, StartWithThresholdsStretchedAndSmooth) {
    const char* methods[] = {"m21", "m22", "m23", "m24", "m25"};
    EXPECT_TRUE(action("m21")->isChecked());
    for (const char* name : methods)
        EXPECT_EQ(action(name)->isChecked(), name == methods[0]) << name;
    EXPECT_EQ(action("m23")->text(), "Tramage &Floyd\u2013Steinberg");
    EXPECT_FALSE(action("m27")->isChecked());
    EXPECT_TRUE(action("m28")->isChecked());
    EXPECT_EQ(frame->method(), ConversionMethod::Thresholds);
}

TEST_F(ConversionChoices, SurviveARestart) {
    action("m24")->trigger();
    action("m27")->trigger();
    action("m29")->trigger();
    frame = std::make_unique<FrameWindow>(desktop, folder.path());
    EXPECT_EQ(frame->method(), ConversionMethod::Atkinson);
    EXPECT_TRUE(action("m24")->isChecked());
    EXPECT_TRUE(frame->fitting().keepAspect);
    EXPECT_TRUE(action("m27")->isChecked());
    EXPECT_TRUE(frame->fitting().sharp);
    EXPECT_TRUE(action("m29")->isChecked());
}

// Pens 0..15 in inks 26, 25, ... 11.
cpc::Palette gameInks() {
    cpc::Palette inks;
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        inks[pen] = cpc::FirmwareColor(26 - pen);
    return inks;
}

// A gradient over the whole screen: more colours than any palette holds.
QImage gradient() {
    QImage image(160, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x)
            image.setPixel(x, y, qRgb(x * 255 / 159, y * 255 / 199, (x * y) % 256));
    return image;
}

// Every change converts the picture already read again at once: the file it came from is
// gone by then.
TEST_F(ConversionChoices, EveryChangeConvertsThePictureAlreadyReadAgain) {
    ASSERT_TRUE(gradient().save(path("gradient.png")));
    ASSERT_TRUE(platform::writeFileWhole(path("game.col"), cpc::savePaletteFile(gameInks())));
    open("gradient.png");
    action("m22")->trigger();
    EXPECT_EQ(frame->conversion().penCount, 0); // nothing converted yet, nothing to redo
    convert();
    ASSERT_TRUE(QFile::remove(path("gradient.png")));
    EXPECT_EQ(frame->conversion().penCount, 16);

    action("colours4")->trigger();
    EXPECT_LE(frame->conversion().penCount, 4);
    const QImage four = frame->preview();

    desktop.fileAnswers = {path("game.col")};
    action("m32")->trigger();
    EXPECT_TRUE(action("m32")->isChecked());
    EXPECT_EQ(frame->conversion().penInks, gameInks());
    EXPECT_EQ(frame->conversion().penCount, 16);
    const QImage nearest = frame->preview();

    action("m23")->trigger();
    action("strength0")->trigger();
    EXPECT_EQ(frame->preview(), nearest); // no dithering: the nearest inks
    action("strength50")->trigger();
    EXPECT_NE(frame->preview(), nearest);

    action("lock0")->trigger();
    action("lock1")->trigger();
    EXPECT_EQ(frame->conversion().penInks[0], gameInks()[0]);
    EXPECT_EQ(frame->conversion().penInks[1], gameInks()[1]);
    EXPECT_NE(frame->conversion().penInks, gameInks());

    action("m31")->trigger();
    action("m22")->trigger();
    action("strength100")->trigger();
    EXPECT_EQ(frame->preview(), four);
    EXPECT_TRUE(desktop.messages.empty());
}

// One dialog locks any pens at once, each shown in its ink from the file; Annuler keeps the
// pens as they were, and the menu speaks of stylos as the guide does.
TEST_F(ConversionChoices, OneDialogLocksThePens) {
    ASSERT_TRUE(platform::writeFileWhole(path("game.col"), cpc::savePaletteFile(gameInks())));
    desktop.fileAnswers = {path("game.col")};
    action("m32")->trigger();
    EXPECT_EQ(action("m33")->text(), "&Verrouiller des stylos…");
    for (QAction* item : frame->findChildren<QAction*>())
        EXPECT_FALSE(item->text().contains("rayon")) << item->text().toStdString();
    const auto lockDialog = [&](const std::set<int>& ticked,
                                QDialogButtonBox::StandardButton press) {
        action("m33")->trigger();
        auto* dialog = frame->findChild<QDialog*>("lockDialog");
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->isVisible());
        for (int pen = 0; pen < 16; ++pen) {
            auto* box = dialog->findChild<QCheckBox*>(QString("lockBox%1").arg(pen));
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), QString("Stylo %1").arg(pen));
            EXPECT_EQ(box->isChecked(), frame->conversionChoices().locked[pen]) << pen;
            const QColor ink = box->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
            EXPECT_EQ(ink, cpc::ui::toQColor(gameInks()[pen])) << pen;
            box->setChecked(ticked.contains(pen));
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Annuler");
        buttons->button(press)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frame->findChild<QDialog*>("lockDialog"));
    };
    lockDialog({0, 1, 2, 7}, QDialogButtonBox::Ok);
    for (int pen = 0; pen < 16; ++pen)
        EXPECT_EQ(frame->conversionChoices().locked[pen], pen <= 2 || pen == 7) << pen;
    lockDialog({5}, QDialogButtonBox::Cancel);
    for (int pen = 0; pen < 16; ++pen)
        EXPECT_EQ(frame->conversionChoices().locked[pen], pen <= 2 || pen == 7) << pen;
    frame = std::make_unique<FrameWindow>(desktop, folder.path());
    for (int pen = 0; pen < 16; ++pen)
        EXPECT_EQ(frame->conversionChoices().locked[pen], pen <= 2 || pen == 7) << pen;
}

TEST_F(ConversionChoices, ARefusedInkFileLeavesThePaletteAsItWas) {
    ASSERT_TRUE(
        platform::writeFileWhole(path("notes.col"), std::string_view("sixteen letters!\r\n")));
    EXPECT_FALSE(action("m33")->isEnabled());
    desktop.fileAnswers = {path("notes.col")};
    action("m32")->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Impossible de lire cette palette : le fichier n'est ni une palette .col ni une "
              "banque de sprites .sbk.");
    EXPECT_TRUE(action("m31")->isChecked());
    EXPECT_FALSE(action("m32")->isChecked());
    EXPECT_FALSE(frame->conversionChoices().inks);
}

TEST_F(ConversionChoices, ConversionChoicesSurviveARestart) {
    ASSERT_TRUE(platform::writeFileWhole(path("game.col"), cpc::savePaletteFile(gameInks())));
    desktop.fileAnswers = {path("game.col")};
    action("m32")->trigger();
    for (const char* item : {"lock0", "lock1", "lock2", "lock7", "colours5", "strength30"})
        action(item)->trigger();
    ASSERT_TRUE(QFile::remove(path("game.col")));
    frame = std::make_unique<FrameWindow>(desktop, folder.path());
    const prism::ConversionChoices& choices = frame->conversionChoices();
    EXPECT_EQ(choices.inks, gameInks());
    EXPECT_TRUE(action("m32")->isChecked());
    EXPECT_TRUE(action("m33")->isEnabled());
    for (int pen = 0; pen < 16; ++pen)
        EXPECT_EQ(choices.locked[pen], pen <= 2 || pen == 7) << pen;
    EXPECT_TRUE(action("lock7")->isChecked());
    EXPECT_EQ(choices.colours, 5);
    EXPECT_TRUE(action("colours5")->isChecked());
    EXPECT_EQ(choices.strength, 30);
    EXPECT_TRUE(action("strength30")->isChecked());
}

// Whether every component of a preview is one of the Plus's levels, n x 17, and not all of them
// one of every CPC's.
bool showsPlusLevels(const QImage& preview) {
    bool offCpc = false;
    for (int y = 0; y < preview.height(); y += 3)
        for (int x = 0; x < preview.width(); x += 3)
            for (int value : {preview.pixelColor(x, y).red(), preview.pixelColor(x, y).green(),
                              preview.pixelColor(x, y).blue()}) {
                if (value % 17 != 0) return false;
                offCpc |= value != 0 && value != 0x66 && value != 0xFF;
            }
    return offCpc;
}

// "CPC Plus (4 096 couleurs)" converts the picture already read again among the Plus's colours,
// the preview and the pens showing them, and it is kept.
TEST_F(ConversionChoices, ThePlusItemSwitchesThePreviewAndIsKept) {
    EXPECT_FALSE(action("plus")->isChecked());
    EXPECT_EQ(action("plus")->text(), "CPC &Plus (4 096 couleurs)");
    EXPECT_EQ(action("plus")->parent(), frame->findChild<QMenu*>("m3")); // the Palette menu
    ASSERT_TRUE(gradient().save(path("gradient.png")));
    open("gradient.png");
    action("m22")->trigger();
    convert();
    const QImage everyCpc = frame->preview();
    EXPECT_FALSE(frame->conversion().plusInks);

    action("plus")->trigger();
    EXPECT_TRUE(action("plus")->isChecked());
    EXPECT_TRUE(frame->conversionChoices().plus);
    ASSERT_TRUE(frame->conversion().plusInks);
    EXPECT_TRUE(showsPlusLevels(frame->preview()));
    const QImage plus = frame->preview();

    frame = std::make_unique<FrameWindow>(desktop, folder.path());
    EXPECT_TRUE(action("plus")->isChecked());
    EXPECT_TRUE(frame->conversionChoices().plus);
    frame->show();
    open("gradient.png");
    convert();
    EXPECT_EQ(frame->preview(), plus);
    action("plus")->trigger();
    EXPECT_FALSE(frame->conversion().plusInks);
    EXPECT_EQ(frame->preview(), everyCpc);
    EXPECT_TRUE(desktop.messages.empty());
}

// The mode is one more choice that converts the picture already read at once, and it is kept.
TEST_F(ConversionChoices, ModesConvertThePictureAlreadyReadAgain) {
    EXPECT_TRUE(action("mode0")->isChecked());
    ASSERT_TRUE(gradient().save(path("gradient.png")));
    open("gradient.png");
    action("m23")->trigger();
    convert();
    ASSERT_TRUE(QFile::remove(path("gradient.png")));
    for (int mode : {1, 2}) {
        action(qPrintable(QString("mode%1").arg(mode)))->trigger();
        const ConversionResult& result = frame->conversion();
        ASSERT_TRUE(result.picture) << mode;
        EXPECT_EQ(result.mode, ScreenMode(mode));
        EXPECT_EQ(frame->sourcePicture().size(), QSize(ScreenMode(mode).width(), 200));
        EXPECT_EQ(frame->preview().size(), QSize(ScreenMode(mode).width(), 200));
        EXPECT_LE(result.penCount, ScreenMode(mode).pens());
        EXPECT_GE(result.penCount, 2);
    }
    action("m29")->trigger(); // sharp scaling, from the picture already read
    ASSERT_TRUE(frame->conversion().picture);
    action("m27")->trigger(); // kept proportions in Mode 2: black on both sides
    EXPECT_EQ(frame->conversion().penInks[(*frame->conversion().picture)[0].number()],
              FirmwareColor(0));
    frame = std::make_unique<FrameWindow>(desktop, folder.path());
    EXPECT_TRUE(action("mode2")->isChecked());
    EXPECT_EQ(frame->conversionChoices().mode, ScreenMode(2));
    action("mode0")->trigger();
    EXPECT_EQ(frame->fitting().mode, ScreenMode(0));
    EXPECT_TRUE(desktop.messages.empty());
}

// A Mode 1 screen file of four pens in stripes: read in the mode its listing says, or in the one
// the user names when no listing says it.
TEST_F(ConversionChoices, AScreenIsReadInTheModeItsListingGivesOrTheUserNames) {
    const ScreenMode modeOne(1);
    PenPicture pens(screenPixels(modeOne));
    for (std::size_t i = 0; i < pens.size(); ++i)
        pens[i] = Pen(int(i % 320 / 5 % 4));
    const auto header =
        cpc::amsdosHeader({"TITLE", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0, 0x4000});
    ASSERT_TRUE(platform::writeFileWhole(
        path("title.bin"),
        screenFile(std::span<const std::uint8_t, Header_Size>(header.data(), Header_Size), pens,
                   modeOne)));
    ASSERT_TRUE(platform::writeFileWhole(
        path("title.bas"),
        std::string_view("10 MODE 1:ink  0, 0:ink  1, 26:ink  2, 6:ink  3, 18\r\n")));
    const auto shownPen = [&](int x) {
        const QColor c = frame->sourcePicture().pixelColor(x, 100);
        const int inks[] = {0, 26, 6, 18};
        for (int pen = 0; pen < 4; ++pen) {
            const auto d = cpc::Hardware_Colors[inks[pen]];
            if (c == QColor(d.red, d.green, d.blue)) return pen;
        }
        return -1;
    };
    open("title.bin");
    EXPECT_TRUE(desktop.questions.empty());
    EXPECT_EQ(frame->fitting().mode, modeOne);
    EXPECT_TRUE(action("mode1")->isChecked());
    ASSERT_EQ(frame->sourcePicture().size(), QSize(320, 200));
    for (int x = 0; x < 320; x += 3)
        ASSERT_EQ(shownPen(x), x / 5 % 4) << x;

    // No listing: the user is asked; Cancel opens nothing, Mode 2 reads it in Mode 2.
    ASSERT_TRUE(QFile::remove(path("title.bas")));
    action("mode0")->trigger();
    desktop.choiceAnswers = {-1, 2};
    open("title.bin");
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_EQ(desktop.questions[0].title, "Mode de l'écran");
    EXPECT_EQ(frame->fitting().mode, ScreenMode(0));
    // The screen open before, fitted to Mode 0.
    EXPECT_EQ(frame->sourcePicture().size(), QSize(160, 200));
    open("title.bin");
    EXPECT_EQ(desktop.questions.size(), 2u);
    EXPECT_EQ(frame->fitting().mode, ScreenMode(2));
    EXPECT_EQ(frame->sourcePicture().size(), QSize(640, 200));
}

// A Mode 2 screen exported to a disc under names of its own comes back in Mode 2, in its inks,
// from the listing written beside it: no question asked.
TEST_F(ConversionChoices, ADiscScreenIsReadBackInItsModeUnderItsOwnNames) {
    ASSERT_TRUE(gradient().save(path("gradient.png")));
    ASSERT_TRUE(platform::writeFileWhole(
        path("header.hdr"),
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0, 0x4000})));
    action("mode2")->trigger();
    open("gradient.png");
    action("m23")->trigger();
    convert();
    const QImage converted = frame->preview();
    desktop.fileAnswers = {path("game.dsk")};
    desktop.namesAnswers = {{"TITLE.BIN", "TITLE.BAS", "TITLEPAL.BAS"}};
    action("m08")->trigger();
    action("mode0")->trigger();
    open("game.dsk");
    EXPECT_TRUE(desktop.questions.empty());
    EXPECT_EQ(frame->fitting().mode, ScreenMode(2));
    EXPECT_EQ(frame->sourcePicture().convertToFormat(QImage::Format_RGB32), converted);
}

// A square picture on a CPC monitor is 200 lines high and 200 square pixels wide: 100 Mode 0
// pixels, centred, with pen 0 black on both sides.
TEST_F(ConversionChoices, KeptProportionsCentreASquarePicture) {
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(QColor(0xF4, 0xF4, 0x00));
    ASSERT_TRUE(square.save(path("square.png")));
    open("square.png");
    action("m27")->trigger(); // applies to the picture already open
    action("m22")->trigger();
    convert();
    const ConversionResult& result = frame->conversion();
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.penInks[0], FirmwareColor(0));
    for (int x = 0; x < Screen_Width; ++x) {
        const bool inside = x >= 30 && x < 130;
        for (int y : {0, 100, 199})
            EXPECT_EQ((*result.picture)[y * Screen_Width + x], Pen(inside ? 1 : 0)) << x;
    }
    EXPECT_EQ(result.penInks[1], FirmwareColor(24));
}

// Pixel art of 16 CPC colours in blocks of 2 x 2 pixels, at 320 x 400; and the same at
// 160 x 200, which is never resampled.
TEST_F(ConversionChoices, PixelArtKeepsExactlyItsColoursWhenScaledSharply) {
    std::mt19937 random(3);
    QImage art(160, 200, QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) {
            const auto c = cpc::Hardware_Colors[random() % 16 + 5];
            art.setPixel(x, y, qRgb(c.red, c.green, c.blue));
            colours.insert(art.pixel(x, y));
        }
    ASSERT_EQ(colours.size(), 16u);
    ASSERT_TRUE(art.save(path("art160.png")));
    ASSERT_TRUE(art.scaled(320, 400).save(path("art320.png"))); // every pixel doubled
    action("m22")->trigger();
    for (const char* file : {"art160.png", "art320.png"}) {
        action(QString(file) == "art160.png" ? "m28" : "m29")->trigger();
        open(file);
        convert();
        ASSERT_TRUE(frame->conversion().picture) << file;
        EXPECT_EQ(frame->conversion().penCount, 16) << file;
        for (int y = 0; y < 200; y += 7)
            for (int x = 0; x < 160; x += 3)
                ASSERT_EQ(frame->preview().pixel(x, y), art.pixel(x, y)) << file;
    }
}

// A phone's portrait photo: stored on its side with EXIF orientation 6 (turn 90° clockwise).
TEST_F(ConversionChoices, PhotosAreShownUpright) {
    QImage stored(200, 100, QImage::Format_RGB32); // left red, right blue as stored
    stored.fill(Qt::blue);
    QPainter(&stored).fillRect(0, 0, 100, 100, Qt::red);
    QImageWriter writer(path("portrait.jpg"), "jpeg");
    ASSERT_TRUE(writer.supportsOption(QImageIOHandler::ImageTransformation));
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(stored));
    open("portrait.jpg");
    // Turned clockwise, the stored left (red) comes to the top.
    const QImage& source = frame->sourcePicture();
    EXPECT_GT(source.pixelColor(80, 20).red(), 200);
    EXPECT_LT(source.pixelColor(80, 20).blue(), 60);
    EXPECT_GT(source.pixelColor(80, 180).blue(), 200);
}

// Pens of each pixel from the screen file, colours from the palette listing: what the CPC shows.
TEST_F(ConversionChoices, DitheredScreenLoadsAsThePreviewShows) {
    QImage gradient(160, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x)
            gradient.setPixel(x, y, qRgb(x * 255 / 159, y * 255 / 199, 128));
    ASSERT_TRUE(gradient.save(path("gradient.png")));
    ASSERT_TRUE(platform::writeFileWhole(
        path("header.hdr"),
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0})));
    open("gradient.png");
    action("m23")->trigger();
    convert();
    desktop.fileAnswers = {path("screen.bin"), path("palette.bas")};
    action("m04")->trigger();
    action("m02")->trigger();

    const Bytes screen = platform::readFileStart(path("screen.bin"), 1 << 20).value();
    ASSERT_EQ(screen.size(), 128u + Screen_Memory_Size);
    const PenPicture pens = pictureOfScreenMemory(
        std::span<const std::uint8_t, Screen_Memory_Size>(screen.data() + 128, Screen_Memory_Size));
    const Bytes listing = platform::readFileStart(path("palette.bas"), 1000).value();
    std::vector<int> inks;
    static const QRegularExpression ink("ink +(\\d+), *(\\d+)");
    for (auto m = ink.globalMatch(QString::fromLatin1(listing)); m.hasNext();)
        inks.push_back(m.next().captured(2).toInt());
    ASSERT_EQ(inks.size(), 16u);
    std::set<int> used;
    for (int i = 0; i < Screen_Pixels; ++i) {
        const auto c = cpc::Hardware_Colors[inks[pens[i].number()]];
        used.insert(pens[i].number());
        ASSERT_EQ(frame->preview().pixel(i % 160, i / 160), qRgb(c.red, c.green, c.blue)) << i;
    }
    EXPECT_GT(used.size(), 8u); // a dither, not a few flat colours
}

} // namespace
} // namespace prism::ui
