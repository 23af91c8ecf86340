#include "platform/file_io.h"
#include "platform/guide_window.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/access_keys.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/opened_file_exports.h"
#include "platform/tests/recent_menu.h"
#include "platform/tests/remembered_window.h"
#include "platform/tests/waiting_fifo.h"
#include "prismut/model/screen_file.h"
#include "prismut/ui/conversion_output.h"
#include "prismut/ui/converter_widgets.h"
#include "prismut/ui/frame_window.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/records_on_disc.h"
#include "shared/tests/source_tools.h"
#include "test_picture_files.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace prism::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

using prism::testing::Two_By_Two_Gif;

// Left half red, right half blue.
QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

class FrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }

    QAction* action(const char* name) { return frame.findChild<QAction*>(name); }
    void convert() { QTest::mouseClick(frame.findChild<QPushButton*>("Command1"), Qt::LeftButton); }
    QString path(const QString& name) const { return folder.filePath(name); }
    void open(const QString& name) {
        desktop.fileAnswers = {path(name)};
        action("m01")->trigger();
    }
    void paste(const QImage& image) {
        desktop.clipboard = image;
        action("m05")->trigger();
    }
    Bytes fileBytes(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }

    platform::testing::FreshSettings settings;
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    FrameWindow frame{desktop, folder.path()};
};

// No two items of a menu share an access key, the ZX0 items among them.
TEST_F(FrameWindowTest, NoTwoItemsOfAMenuShareAnAccessKey) {
    EXPECT_EQ(platform::testing::accessKeyClashes(*frame.menuBar()), QStringList());
    for (const char* name : {"zx0", "exportDecoder"})
        EXPECT_FALSE(platform::testing::accessKey(action(name)->text()).isNull()) << name;
}

TEST_F(FrameWindowTest, StartsWithOnlyThePaletteExportAvailable) {
    EXPECT_EQ(frame.windowTitle(), "Prismut 1.0 par Tolvane");
    EXPECT_TRUE(action("m02")->isEnabled());
    EXPECT_FALSE(action("m04")->isEnabled());
    EXPECT_FALSE(action("exportSource")->isEnabled());
    EXPECT_EQ(frame.conversion().penCount, 0);
}

TEST_F(FrameWindowTest, SavesThePreviewAsTheCommandLineWritesIt) {
    EXPECT_FALSE(action("savePreview")->isEnabled());
    paste(halves(160, 200));
    convert();
    desktop.fileAnswers = {path("apercu.png")};
    action("savePreview")->trigger();
    const Bytes saved = fileBytes("apercu.png");
    EXPECT_EQ(saved, previewPng(frame.conversion()));
    const QImage shown = QImage::fromData(saved.data(), static_cast<int>(saved.size()), "PNG");
    ASSERT_EQ(shown.size(), QSize(320, 200));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0xF4, 0, 0));
    EXPECT_EQ(shown.pixelColor(319, 199), QColor(0, 0, 0xF4));
}

TEST_F(FrameWindowTest, OpensAtTheSizeOfItsChildren) {
    const QWidget* area = frame.centralWidget();
    EXPECT_EQ(area->size(), area->minimumSize());
    EXPECT_GE(area->width(), 521);
    EXPECT_GE(area->height(), 314);
}

// The preview of a larger frame is the screen a whole number of times in square pixels, as
// large as the room beyond the drawn layout allows: every CPC pixel whole (Mode 2's half-wide
// ones at even numbers), the other children beside it; back at its drawn size, the drawn layout.
TEST_F(FrameWindowTest, ThePreviewGrowsInWholePixelsOfItsMode) {
    const struct {
        QSize spare;
        int mode;
        bool overscan;
        int scale;
    } cases[] = {
        {{319, 199}, 0, false, 1}, {{320, 200}, 0, false, 2},  {{960, 200}, 1, false, 2},
        {{960, 400}, 2, false, 2}, {{960, 600}, 2, false, 4},  {{767, 544}, 0, true, 2},
        {{768, 544}, 1, true, 3},  {{1395, 724}, 0, false, 4}, // maximised on 1920 x 1080
    };
    QWidget* area = frame.centralWidget();
    auto* preview = frame.findChild<QWidget*>("Image2");
    paste(halves(640, 200)); // left half red, right half blue, in no mode more than two colours
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Mode " << c.mode << (c.overscan ? ", overscan" : "")
                                          << ", " << c.spare.width() << " x " << c.spare.height());
        frame.setMode(ScreenMode(c.mode));
        frame.setOverscan(c.overscan);
        frame.resize(frame.minimumSizeHint());
        QApplication::processEvents();
        const QSize drawn = area->size();
        const QSize screen(c.overscan ? 384 : 320, c.overscan ? 272 : 200);
        ASSERT_EQ(preview->size(), screen + QSize(2, 2));
        frame.resize(frame.size() + c.spare);
        QApplication::processEvents();
        ASSERT_EQ(area->size(), drawn + c.spare);
        EXPECT_EQ(preview->size(), screen * c.scale + QSize(2, 2));

        const QRect conversion = frame.findChild<QWidget*>("Form1")->geometry();
        const QRect source = frame.findChild<QWidget*>("Form2")->geometry();
        const QRect pens = frame.findChild<QWidget*>("Form3")->geometry();
        for (const QRect& child : {conversion, source, pens})
            EXPECT_TRUE(area->rect().contains(child));
        EXPECT_GE(source.left(), conversion.right());
        EXPECT_GE(pens.top(), conversion.bottom());
        EXPECT_TRUE(conversion.contains(preview->mapTo(area, preview->rect().bottomRight())));

        convert();
        const QImage shown = preview->grab().toImage();
        const int middle = screen.width() * c.scale / 2; // inside the one-pixel border
        EXPECT_EQ(shown.pixelColor(middle, 1 + c.scale), QColor(0xF4, 0, 0));
        EXPECT_EQ(shown.pixelColor(middle + 1, 1 + c.scale), QColor(0, 0, 0xF4));
    }
    // At its drawn size, the frame follows the drawn size of each layout; made larger, it keeps
    // its size through a change of layout, and the preview refits.
    frame.setMode(ScreenMode(0));
    frame.setOverscan(false);
    frame.resize(frame.minimumSizeHint());
    QApplication::processEvents();
    const QSize drawn = frame.size();
    frame.setOverscan(true);
    QApplication::processEvents();
    EXPECT_EQ(area->size(), area->minimumSize());
    frame.setOverscan(false);
    QApplication::processEvents();
    EXPECT_EQ(frame.size(), drawn);
    frame.resize(drawn + QSize(800, 600));
    QApplication::processEvents();
    frame.setOverscan(true);
    QApplication::processEvents();
    EXPECT_EQ(frame.size(), drawn + QSize(800, 600));
    EXPECT_EQ(preview->size(), QSize(2 * 384 + 2, 2 * 272 + 2));
}

TEST_F(FrameWindowTest, ComesBackAsItWasLeft) {
    platform::testing::expectWindowRememberedAcrossRestarts(
        [this] { return std::make_unique<FrameWindow>(desktop, folder.path()); });
}

TEST_F(FrameWindowTest, ReadsBmpIcoGifAndJpegStretchedTo160By200) {
    ASSERT_TRUE(halves(64, 48).save(path("halves.bmp")));
    ASSERT_TRUE(halves(32, 32).save(path("halves.ico")));
    ASSERT_TRUE(halves(64, 48).save(path("halves.jpg"), "JPEG", 95));
    ASSERT_TRUE(halves(300, 10).save(path("halves.png")));
    ASSERT_TRUE(platform::writeFileWhole(path("checks.gif"), Two_By_Two_Gif));

    for (const char* name : {"halves.bmp", "halves.ico", "halves.jpg", "halves.png"}) {
        open(name);
        const QImage& source = frame.sourcePicture();
        ASSERT_EQ(source.size(), QSize(160, 200)) << name;
        EXPECT_GT(source.pixelColor(20, 100).red(), 200) << name;
        EXPECT_GT(source.pixelColor(140, 100).blue(), 200) << name;
        EXPECT_LT(source.pixelColor(140, 100).red(), 60) << name;
    }
    open("checks.gif");
    ASSERT_EQ(frame.sourcePicture().size(), QSize(160, 200));
    EXPECT_GT(frame.sourcePicture().pixelColor(10, 10).red(), 200);
    EXPECT_GT(frame.sourcePicture().pixelColor(150, 10).blue(), 200);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(FrameWindowTest, UnreadableOrCancelledPicturesKeepThePreviousOne) {
    paste(halves(10, 10));
    const QImage before = frame.sourcePicture();
    ASSERT_TRUE(platform::writeFileWhole(path("broken.jpg"), Bytes{0xFF, 0xD8, 0xFF, 0x00}));
    open("broken.jpg");
    EXPECT_EQ(desktop.messages.size(), 1u);
    desktop.fileAnswers = {"*.bmp;*.ico;*.gif;*.jpg"};
    action("m01")->trigger();
    EXPECT_EQ(frame.sourcePicture(), before);
    EXPECT_EQ(desktop.openDialogs.at(0).filter,
              "Images|*.bmp;*.ico;*.gif;*.jpg;*.jpeg;*.png|Écrans CPC|*.bin;*.scr;*.dsk;*.sna");
}

TEST_F(FrameWindowTest, ConversionGivesPensPreviewAndBothExports) {
    paste(halves(160, 200));
    convert();
    EXPECT_EQ(frame.conversion().penCount, 2);
    EXPECT_EQ(frame.conversion().penInks[0], FirmwareColor(6));
    EXPECT_EQ(frame.conversion().penInks[1], FirmwareColor(2));
    EXPECT_EQ(frame.preview().pixelColor(10, 10), QColor(0xF4, 0, 0));
    EXPECT_TRUE(action("m02")->isEnabled());
    EXPECT_TRUE(action("m04")->isEnabled());
    EXPECT_FALSE(frame.findChild<QWidget*>("Picture1")->isVisible());
    EXPECT_EQ(frame.findChild<QLabel*>("Label3")->text(), "Conversion  100%");

    // A new picture changes nothing until the next conversion.
    paste(QImage());
    EXPECT_EQ(frame.conversion().penCount, 2);
    EXPECT_EQ(frame.preview().pixelColor(150, 10), QColor(0, 0, 0xF4));
}

TEST_F(FrameWindowTest, SeventeenColoursAreRefusedAndTheExportsLocked) {
    QImage many(160, 200, QImage::Format_RGB32);
    many.fill(Qt::black);
    for (int n = 0; n < 17; ++n)
        many.setPixelColor(n, 199,
                           QColor(cpc::Hardware_Colors[n + 1].red,
                                  cpc::Hardware_Colors[n + 1].green,
                                  cpc::Hardware_Colors[n + 1].blue));
    paste(many);
    convert();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Trop de nuances");
    // The refusal names the menu's other methods by their items' texts.
    EXPECT_TRUE(desktop.messages[0].text.endsWith(
        "Les méthodes « Couleurs les plus proches », « Tramage Floyd\u2013Steinberg », « Tramage "
        "Atkinson » et « Tramage ordonné (Bayer 4\u00d74) » du menu Conversion la convertissent."))
        << desktop.messages[0].text.toStdString();
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(frame.conversion().penCount, 16);
    EXPECT_FALSE(frame.conversion().picture);
    EXPECT_FALSE(action("m02")->isEnabled());
    EXPECT_FALSE(action("m04")->isEnabled());
    const QColor cleared = frame.preview().pixelColor(0, 0);
    EXPECT_EQ(frame.preview().pixelColor(159, 199), cleared);
    EXPECT_EQ(frame.preview().pixelColor(5, 199), cleared);
}

TEST_F(FrameWindowTest, ScreenFileTakesTheTemplatesFirst128Bytes) {
    const auto fields =
        cpc::amsdosHeader({"PICTURE", "SCR", cpc::Amsdos_Binary, 0xC000, 0x4000, 0x1234});
    Bytes header(fields.begin(), fields.end());
    header.resize(200, 0x5A);
    ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), header));
    convert(); // no picture: the box's background, one pen
    desktop.fileAnswers = {path("screen.bin")};
    action("m04")->trigger();
    EXPECT_EQ(desktop.messages.back().text, "Image BIN enregistrée!");
    const Bytes bytes = fileBytes("screen.bin");
    ASSERT_EQ(bytes.size(), 16512u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 128),
              Bytes(header.begin(), header.begin() + 128));
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 128, bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(FrameWindowTest, MissingOrShortTemplateWritesNothing) {
    convert();
    ASSERT_TRUE(platform::writeFileWhole(path("screen.bin"), Bytes{1, 2, 3}));
    desktop.fileAnswers = {path("screen.bin"), path("screen.bin")};
    action("m04")->trigger();
    ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), Bytes(127, 0)));
    action("m04")->trigger();
    ASSERT_EQ(desktop.messages.size(), 2u);
    for (const auto& message : desktop.messages)
        EXPECT_TRUE(message.text.contains("header.hdr"));
    EXPECT_EQ(fileBytes("screen.bin"), (Bytes{1, 2, 3}));
}

TEST_F(FrameWindowTest, FullDiscKeepsTheOldScreenAndPaletteListing) {
    ASSERT_TRUE(platform::writeFileWhole(
        path("header.hdr"),
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0})));
    convert();
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("screen.bin"), 8000,
                                                           [this] { action("m04")->trigger(); });
    platform::testing::expectSaveOnFullDiscKeepsTheOldFile(desktop, path("pal.bas"), 60,
                                                           [this] { action("m02")->trigger(); });
}

// A conversion put on a disc: the screen, its palette and a loader; the disc opened again
// gives the converted picture as the source, in its own colours.
TEST_F(FrameWindowTest, DiscHoldsTheScreenItsPaletteAndALoader) {
    const auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), header));
    ASSERT_TRUE(halves(160, 200).save(path("halves.png")));
    open("halves.png");
    convert();
    desktop.fileAnswers = {path("screen.dsk")};
    action("m08")->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Disquette écrite : SCREEN.BIN, SCRPAL.BAS, LOADER.BAS.");
    const auto records = [&](const char* name) {
        return cpc::disc::testing::recordsOnDisc(path("screen.dsk").toStdString(), name);
    };
    const auto text = [&](const char* name) { return cpc::disc::asciiText(records(name)); };
    // Pen 0 red (colour 6), pen 1 blue (colour 2): the border in pen 0's colour.
    EXPECT_EQ(text("LOADER.BAS"), "10 MODE 0:BORDER 6\r\n"
                                  "20 INK 0,6:INK 1,2:INK 2,0:INK 3,0:INK 4,0:INK 5,0:INK 6,0:"
                                  "INK 7,0:INK 8,0:INK 9,0:INK 10,0:INK 11,0:INK 12,0:INK 13,0:"
                                  "INK 14,0:INK 15,0\r\n"
                                  "30 LOAD\"SCREEN.BIN\",&C000\r\n"
                                  "40 WHILE INKEY$=\"\":WEND\r\n");
    EXPECT_TRUE(text("SCRPAL.BAS").starts_with("10 MODE 0:ink  0, 6:ink  1, 2:"));
    EXPECT_EQ(records("SCREEN.BIN").size(), 129u * 128);

    const QImage converted = frame.preview();
    open("screen.dsk");
    for (int y = 0; y < 200; y += 9)
        for (int x = 0; x < 160; x += 7)
            ASSERT_EQ(frame.sourcePicture().pixel(x, y), converted.pixel(x, y)) << x << "," << y;
}

// The screen file and the palette listing never replace the file the source came from; the disc
// it came from takes the disc export, which keeps its other files.
// "Exporter pour un programme…" writes the screen file's bytes after its header, then the inks
// in both numberings, as assembler or C by the chosen extension; pasmo, z80asm and sdcc build
// both into those bytes.
TEST_F(FrameWindowTest, SourceOfTheScreenBuildsIntoTheScreenFilesBytes) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    const auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), header));
    paste(halves(160, 200));
    convert();
    desktop.fileAnswers = {path("screen.bin"), path("halves.asm"), path("halves.c")};
    for (const char* item : {"m04", "exportSource", "exportSource"})
        action(item)->trigger();
    const Bytes file = fileBytes("screen.bin");
    ASSERT_EQ(file.size(), 16512u);
    Bytes expected(file.begin() + 128, file.end());
    for (const cpc::FirmwareColor ink : frame.conversion().penInks)
        expected.push_back(static_cast<std::uint8_t>(ink.number()));
    for (const cpc::FirmwareColor ink : frame.conversion().penInks)
        expected.push_back(cpc::gateArrayColorOf(ink).number);
    cpc::testing::expectSourcesBuildInto(folder.path(), "halves.asm", "halves", expected);
}

TEST_F(FrameWindowTest, ExportsNeverReplaceTheSourcesFile) {
    const auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), header));
    ASSERT_TRUE(halves(160, 200).save(path("halves.png")));
    open("halves.png");
    convert();
    for (const char* item : {"m02", "m04", "exportSource"})
        platform::testing::expectExportOntoOpenedFileRefused(desktop, path("halves.png"), {},
                                                             platform::Language::French,
                                                             [&] { action(item)->trigger(); });

    desktop.fileAnswers = {path("screen.dsk")};
    action("m08")->trigger();
    open("screen.dsk");
    convert();
    for (const char* item : {"m02", "m04", "exportSource"})
        platform::testing::expectExportOntoOpenedFileRefused(desktop, path("screen.dsk"), {},
                                                             platform::Language::French,
                                                             [&] { action(item)->trigger(); });
    desktop.messages.clear();
    desktop.fileAnswers = {path("screen.dsk")};
    desktop.yesNoAnswers = {true, true, true};
    action("m08")->trigger();
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().text,
              "Disquette écrite : SCREEN.BIN, SCRPAL.BAS, LOADER.BAS.");
}

// A loose screen file, without a header, and a PALETTE.BAS beside it.
TEST_F(FrameWindowTest, LooseScreenFileOpensInTheInksBesideIt) {
    PenPicture pens(Screen_Pixels, Pen(0));
    for (int i = 0; i < Screen_Pixels; ++i)
        pens[i] = Pen(i % 160 < 80 ? 3 : 9);
    ASSERT_TRUE(platform::writeFileWhole(path("screen.scr"), screenMemory(pens)));
    open("screen.scr");
    EXPECT_EQ(frame.sourcePicture().pixelColor(10, 10), QColor(0xF4, 0x00, 0x00))
        << "default ink 3: 6";
    ASSERT_TRUE(platform::writeFileWhole(path("Palette.bas"),
                                         std::string_view("10 MODE 0:ink 3,26:ink 9,1\r\n")));
    open("screen.scr");
    EXPECT_EQ(frame.sourcePicture().pixelColor(10, 10), QColor(0xF4, 0xF4, 0xF4));
    EXPECT_EQ(frame.sourcePicture().pixelColor(150, 10), QColor(0x00, 0x00, 0x84));
    // A listing named after the screen goes first; the pens it leaves keep their default inks.
    ASSERT_TRUE(platform::writeFileWhole(path("SCREEN.BAS"), std::string_view("10 INK 9,26\r\n")));
    open("screen.scr");
    EXPECT_EQ(frame.sourcePicture().pixelColor(10, 10), QColor(0xF4, 0x00, 0x00));
    EXPECT_EQ(frame.sourcePicture().pixelColor(150, 10), QColor(0xF4, 0xF4, 0xF4));

    // With a header whose checksum is wrong, the CPC would not take it as a screen.
    auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    header[67] ^= 1;
    Bytes damaged(header.begin(), header.end());
    const auto memory = screenMemory(pens);
    damaged.insert(damaged.end(), memory.begin(), memory.end());
    ASSERT_TRUE(platform::writeFileWhole(path("damaged.bin"), damaged));
    desktop.messages.clear();
    open("damaged.bin");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.contains("somme de contrôle"));
}

// A FIFO never holds the window, opened as a picture, through a link, or as the listing beside a
// screen: the folder's listing passes a FIFO by, but a link to one is another matter.
TEST_F(FrameWindowTest, FifosAreNeverWaitedOn) {
    const QString fifo = path("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("pipe.png", path("link.png")));
    ASSERT_TRUE(QFile::link("pipe.png", path("screen.bas")));
    for (const char* name : {"pipe.png", "link.png"}) {
        desktop.messages.clear();
        EXPECT_TRUE(platform::testing::returnsWithoutAWriter(fifo, [&] { open(name); })) << name;
        ASSERT_EQ(desktop.messages.size(), 1u) << name;
        EXPECT_TRUE(desktop.messages[0].text.endsWith("Not a regular file"))
            << desktop.messages[0].text.toStdString();
    }
    ASSERT_TRUE(platform::writeFileWhole(path("screen.scr"),
                                         screenMemory(PenPicture(Screen_Pixels, Pen(3)))));
    EXPECT_TRUE(platform::testing::returnsWithoutAWriter(fifo, [&] { open("screen.scr"); }));
    EXPECT_EQ(frame.sourcePicture().pixelColor(10, 10), QColor(0xF4, 0x00, 0x00))
        << "default ink 3: 6";
}

TEST_F(FrameWindowTest, PaletteListingBeforeAnyConversionIsAllZero) {
    desktop.fileAnswers = {path("pal.bas")};
    action("m02")->trigger();
    EXPECT_EQ(desktop.saveDialogs.at(0).title, "Sauver la palette CPC");
    EXPECT_EQ(desktop.messages.back().text, "Palette enregistrée!");
    const Bytes bytes = fileBytes("pal.bas");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 20), "10 MODE 0:ink  0, 0:");
    EXPECT_TRUE(text.ends_with(":ink  15, 0\r\n"));
}

TEST_F(FrameWindowTest, GuideOpensInsideTheProgram) {
    action("m11")->trigger();
    auto* guide = frame.findChild<platform::GuideWindow*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Prismut - Présentation");
}

// Fichiers récents: the pictures opened (not an ink file), newest first, still there in the next
// run; an entry opens as Ouvrir une image bitmap does.
TEST_F(FrameWindowTest, RecentPicturesOpenAgainAsOuvrirDoes) {
    using namespace platform::testing;
    ASSERT_TRUE(halves(64, 48).save(path("halves.bmp")));
    ASSERT_TRUE(platform::writeFileWhole(path("checks.gif"), Two_By_Two_Gif));
    ASSERT_TRUE(platform::writeFileWhole(path("inks.col"), Bytes(16, 26)));
    open("halves.bmp");
    open("checks.gif");
    desktop.fileAnswers = {path("inks.col")};
    action("m32")->trigger();
    {
        FrameWindow nextRun(desktop, folder.path());
        EXPECT_EQ(shownRecentFiles(recentFilesOf(nextRun)),
                  (QStringList{"&1 checks.gif", "&2 halves.bmp", "-", "&Effacer la liste"}));
    }
    shownRecentFiles(recentFilesOf(frame));
    chooseRecentFile(frame, 2);
    EXPECT_GT(frame.sourcePicture().pixelColor(140, 100).blue(), 200);
    EXPECT_LT(frame.sourcePicture().pixelColor(140, 100).red(), 60);
    EXPECT_EQ(platform::RecentFilesMenu::files().first(), path("halves.bmp"));
}

// "prismut FILE": the picture in the source window and first in the list; a file that is no
// picture gets Ouvrir's message, and the source stays empty.
TEST_F(FrameWindowTest, PictureNamedAtStartOpensInTheWindow) {
    ASSERT_TRUE(halves(64, 48).save(path("halves.bmp")));
    ASSERT_TRUE(platform::writeFileWhole(path("broken.jpg"), Bytes{0xFF, 0xD8, 0xFF, 0x00}));
    for (const QString& name : QStringList{"halves.bmp", "broken.jpg"}) {
        platform::RecentFilesMenu::clearList();
        desktop.messages.clear();
        FrameWindow started(desktop, folder.path());
        started.show();
        started.openPictureFile(path(name));
        const bool good = name == "halves.bmp";
        EXPECT_EQ(started.sourcePicture().isNull(), !good);
        EXPECT_EQ(platform::RecentFilesMenu::files().size(), good ? 1 : 0);
        EXPECT_EQ(desktop.messages.size(), good ? 0u : 1u);
    }
}

} // namespace
} // namespace prism::ui
