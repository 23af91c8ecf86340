#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/program_run.h"
#include "prismut/model/overscan_loader.h"
#include "prismut/model/overscan_screen.h"
#include "prismut/model/snapshot.h"
#include "prismut/ui/frame_window.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/records_on_disc.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace prism::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

class OverscanExports : public ::testing::Test {
protected:
    void SetUp() override {
        QImage photo(300, 220, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 219, (x + y) % 256));
        ASSERT_TRUE(photo.save(path("photo.png")));
    }
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return platform::testing::runProgram(PRISMUT_PROGRAM, arguments, folder.path());
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }
    Bytes onDisc(const QString& image, const std::string& name) {
        return cpc::disc::fileData(
            cpc::disc::testing::recordsOnDisc(path(image).toStdString(), name));
    }
    void convertInWindow(FrameWindow& frame) {
        frame.show();
        frame.findChild<QAction*>("m23")->trigger(); // Floyd-Steinberg
        if (!frame.findChild<QAction*>("overscan")->isChecked())
            frame.findChild<QAction*>("overscan")->trigger();
        desktop.fileAnswers = {path("photo.png")};
        frame.findChild<QAction*>("m01")->trigger();
        QTest::mouseClick(frame.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }

    platform::testing::FreshSettings settings;
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
};

// As the command line refuses --overscan --screen --zx0: the routine would load packed bytes as a
// picture.
TEST_F(OverscanExports, WindowWritesNoPackedFullScreen) {
    FrameWindow frame(desktop, folder.path());
    convertInWindow(frame);
    frame.findChild<QAction*>("zx0")->trigger();
    desktop.fileAnswers = {path("title.bin")};
    frame.findChild<QAction*>("m04")->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(
        desktop.messages[0].text.startsWith("Un écran plein (overscan) est chargé tel quel"));
    EXPECT_FALSE(QFile::exists(path("title.bin")));
}

TEST_F(OverscanExports, WindowAndCommandLineWriteTheSameFourFiles) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("loose"));
    const auto result = run({"convert", "photo.png", "--method", "floyd", "--overscan", "--dsk",
                             "cli.dsk", "--screen", "loose/title.bin", "--preview", "cli.png"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();

    FrameWindow frame(desktop, folder.path());
    convertInWindow(frame);
    ASSERT_TRUE(frame.conversion().picture);
    EXPECT_EQ(frame.conversion().picture->size(), 192u * 272);
    desktop.fileAnswers = {path("win.dsk")};
    frame.findChild<QAction*>("m08")->trigger();
    ASSERT_EQ(desktop.namesDialogs.size(), 1u);
    EXPECT_EQ(desktop.namesDialogs[0].names,
              (QStringList{"SCREEN.BIN", "LOADER.BAS", "SCRPAL.BAS", "OVERSCAN.BIN"}));

    for (const char* name : {"SCREEN.BIN", "LOADER.BAS", "SCRPAL.BAS", "OVERSCAN.BIN"}) {
        EXPECT_FALSE(onDisc("cli.dsk", name).empty()) << name;
        EXPECT_EQ(onDisc("cli.dsk", name), onDisc("win.dsk", name)) << name;
    }
    const Bytes picture =
        cpc::disc::testing::recordsOnDisc(path("cli.dsk").toStdString(), "SCREEN.BIN");
    const auto header = cpc::readAmsdosHeader(picture);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->loadAddress, 0x0040);
    EXPECT_EQ(onDisc("cli.dsk", "SCREEN.BIN"),
              overscanMemory(*frame.conversion().picture, ScreenMode(0)));
    EXPECT_EQ(onDisc("cli.dsk", "OVERSCAN.BIN"), overscanRoutine("SCREEN.BIN"));
    const Bytes loader = onDisc("cli.dsk", "LOADER.BAS");
    EXPECT_NE(std::string(loader.begin(), loader.end()).find("40 LOAD\"OVERSCAN.BIN\",&8000\r\n"),
              std::string::npos);

    // Loose: the same four beside the screen file, the routine loading it under its own name.
    const Bytes loose = bytesOf("loose/title.bin");
    ASSERT_EQ(loose.size(), 128 + Overscan_Size);
    EXPECT_EQ(std::string(loose.begin() + 1, loose.begin() + 12), "TITLE   BIN");
    EXPECT_EQ(Bytes(loose.begin() + 128, loose.end()), onDisc("cli.dsk", "SCREEN.BIN"));
    EXPECT_EQ(cpc::disc::fileData(bytesOf("loose/OVERSCAN.BIN")), overscanRoutine("TITLE.BIN"));
    EXPECT_FALSE(bytesOf("loose/LOADER.BAS").empty());
    EXPECT_FALSE(bytesOf("loose/SCRPAL.BAS").empty());

    // The preview at the full screen's proportions: each Mode 0 pixel two wide.
    const QImage preview(path("cli.png"));
    ASSERT_EQ(preview.size(), QSize(384, 272));
    for (int y = 0; y < 272; y += 17)
        for (int x = 0; x < 192; x += 13)
            EXPECT_EQ(preview.pixel(2 * x + 1, y), frame.preview().pixel(x, y));
}

TEST_F(OverscanExports, DiscNamesNameTheRoutineAsThePaletteListing) {
    const struct {
        const char* base;
        int status;
        std::vector<std::string> files;
    } cases[] = {
        {"title", 0, {"TITLE.BIN", "TITLE.BAS", "TITLEPAL.BAS", "TITLEOVS.BIN"}},
        {"ABCDEFGH", 0, {"ABCDEFGH.BIN", "ABCDEFGH.BAS", "ABCDEPAL.BAS", "ABCDEOVS.BIN"}},
        // The picture and the routine would both be ABCDEOVS.BIN.
        {"ABCDEOVS", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        QFile::remove(path("out.dsk"));
        const auto result = run({"convert", "photo.png", "--method", "proches", "--overscan",
                                 "--dsk", "out.dsk", "--disc-name", c.base});
        EXPECT_EQ(result.status, c.status) << result.err.toStdString();
        if (c.status != 0) {
            EXPECT_FALSE(QFile::exists(path("out.dsk")));
            EXPECT_TRUE(result.err.contains("ABCDEOVS.BIN")) << result.err.toStdString();
            continue;
        }
        for (const std::string& name : c.files)
            EXPECT_FALSE(onDisc("out.dsk", name).empty()) << name;
        const Bytes loader = onDisc("out.dsk", c.files[1]);
        EXPECT_NE(std::string(loader.begin(), loader.end()).find("LOAD\"" + c.files[3] + "\""),
                  std::string::npos);
        EXPECT_EQ(onDisc("out.dsk", c.files[3]), overscanRoutine(c.files[0]));
    }
}

TEST_F(OverscanExports, LooseFilesNeverReplaceThePictureOrTheInput) {
    ASSERT_TRUE(QFile::copy(path("photo.png"), path("LOADER.BAS")));
    const Bytes input = bytesOf("LOADER.BAS");
    const struct {
        const char* picture;
        const char* screen;
    } cases[] = {{"LOADER.BAS", "shot.bin"}, {"photo.png", "overscan.bin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const auto result =
            run({"convert", c.picture, "--method", "proches", "--overscan", "--screen", c.screen});
        EXPECT_EQ(result.status, 1) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(path(c.screen)));
    }
    EXPECT_EQ(bytesOf("LOADER.BAS"), input);
}

TEST_F(OverscanExports, TheSwitchIsKeptAndGrowsThePreview) {
    {
        FrameWindow frame(desktop, folder.path());
        convertInWindow(frame);
        EXPECT_EQ(frame.findChild<QWidget*>("Image2")->size(), QSize(386, 274));
        EXPECT_EQ(frame.preview().size(), QSize(192, 272));
    }
    FrameWindow again(desktop, folder.path());
    again.show();
    EXPECT_TRUE(again.findChild<QAction*>("overscan")->isChecked());
    EXPECT_EQ(again.conversionChoices().layout, ScreenLayout::Overscan);
    again.findChild<QAction*>("overscan")->trigger();
    EXPECT_EQ(again.conversionChoices().layout, ScreenLayout::Standard);
    EXPECT_EQ(again.findChild<QWidget*>("Image2")->size(), QSize(322, 202));

    const auto mode2 = run({"convert", "photo.png", "--method", "bayer", "--overscan", "--mode",
                            "2", "--preview", "wide.png"});
    ASSERT_EQ(mode2.status, 0) << mode2.err.toStdString();
    EXPECT_EQ(QImage(path("wide.png")).size(), QSize(768, 544));
}

TEST_F(OverscanExports, SnapshotsShowEitherScreenAsTheWindowConvertedIt) {
    FrameWindow frame(desktop, folder.path());
    convertInWindow(frame); // the full screen
    desktop.fileAnswers = {path("full.sna")};
    frame.findChild<QAction*>("exportSnapshot")->trigger();
    frame.findChild<QAction*>("overscan")->trigger(); // back to the standard screen
    desktop.fileAnswers = {path("standard.sna")};
    frame.findChild<QAction*>("exportSnapshot")->trigger();
    const ConversionResult standard = frame.conversion();
    ASSERT_TRUE(standard.picture);
    EXPECT_EQ(standard.layout, ScreenLayout::Standard);

    for (const bool overscan : {true, false}) {
        SCOPED_TRACE(overscan ? "full screen" : "standard");
        const QString name = overscan ? "full" : "standard";
        QStringList arguments{"convert", "photo.png", "--method",
                              "floyd",   "--sna",     "cli-" + name + ".sna"};
        if (overscan) arguments << "--overscan";
        const auto result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const Bytes window = bytesOf(name + ".sna");
        EXPECT_EQ(bytesOf("cli-" + name + ".sna"), window);
        const auto read = readSnapshot(window);
        ASSERT_TRUE(std::holds_alternative<SnapshotPicture>(read));
        EXPECT_EQ(std::get<SnapshotPicture>(read).layout,
                  overscan ? ScreenLayout::Overscan : ScreenLayout::Standard);
        if (!overscan) {
            EXPECT_EQ(std::get<SnapshotPicture>(read).picture, *standard.picture);
            EXPECT_EQ(std::get<SnapshotPicture>(read).inks, standard.penInks);
        }
    }
}

TEST_F(OverscanExports, SnapshotsAndFullScreensReadBackIntoTheSamePixels) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("loose"));
    const auto first =
        run({"convert", "photo.png", "--overscan", "--mode", "1", "--method", "floyd", "--screen",
             "loose/title.bin", "--sna", "full.sna", "--preview", "first.png"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    for (const char* input : {"loose/title.bin", "full.sna"}) {
        SCOPED_TRACE(input);
        QFile::remove(path("again.png"));
        // Read in its own mode and screen, from the listing beside it or the snapshot.
        const auto again = run({"convert", input, "--preview", "again.png"});
        ASSERT_EQ(again.status, 0) << again.err.toStdString();
        EXPECT_EQ(QImage(path("again.png")), QImage(path("first.png")));
    }

    FrameWindow frame(desktop, folder.path());
    frame.show();
    desktop.fileAnswers = {path("full.sna")};
    frame.findChild<QAction*>("m01")->trigger();
    EXPECT_EQ(frame.conversionChoices().layout, ScreenLayout::Overscan);
    EXPECT_EQ(frame.conversionChoices().mode, ScreenMode(1));
    EXPECT_EQ(frame.sourcePicture().size(), QSize(384, 272));

    // A snapshot of the gate array's Mode 3 is refused, and the picture stays.
    Bytes mode3 = bytesOf("full.sna");
    mode3[0x40] = 0x0F;
    ASSERT_TRUE(platform::writeFileWhole(path("mode3.sna"), mode3));
    const QImage before = frame.sourcePicture();
    desktop.fileAnswers = {path("mode3.sna")};
    frame.findChild<QAction*>("m01")->trigger();
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_TRUE(desktop.messages.back().text.startsWith("Impossible de lire cet instantané"))
        << desktop.messages.back().text.toStdString();
    EXPECT_EQ(frame.sourcePicture(), before);
    const auto refused = run({"convert", "mode3.sna", "--preview", "no.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("mode 3")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("no.png")));
}

// A CPC screen read is converted in its own layout, whatever --overscan says: a full-screen
// snapshot onto a disc without it, a standard one into a loose screen with it.
TEST_F(OverscanExports, AScreenReadKeepsItsLayoutWhateverTheSwitchSays) {
    ASSERT_TRUE(platform::writeFileWhole(
        path("header.hdr"),
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0, 0x4000})));
    for (const bool overscan : {true, false}) {
        QStringList arguments{"convert", "photo.png", "--method",
                              "proches", "--sna",     overscan ? "full.sna" : "standard.sna"};
        if (overscan) arguments << "--overscan";
        ASSERT_EQ(run(arguments).status, 0);
    }

    const auto disc = run({"convert", "full.sna", "--dsk", "full.dsk"});
    ASSERT_EQ(disc.status, 0) << disc.err.toStdString();
    EXPECT_FALSE(onDisc("full.dsk", "OVERSCAN.BIN").empty());

    const auto loose = run({"convert", "standard.sna", "--overscan", "--screen", "again.bin"});
    ASSERT_EQ(loose.status, 0) << loose.err.toStdString();
    EXPECT_EQ(bytesOf("again.bin").size(), std::size_t(cpc::Amsdos_Header_Size + 0x4000));
}

} // namespace
} // namespace prism::ui
