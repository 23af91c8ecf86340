#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/program_run.h"
#include "platform/tests/same_file_lines.h"
#include "prismut/ui/frame_window.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/hardware_colors.h"
#include "shared/tests/source_tools.h"

#include <QAction>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace prism::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::testing::runProgram;

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        const auto header =
            cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0, 0x4000});
        ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), header));
        QImage photo(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, (x + y) % 256));
        ASSERT_TRUE(photo.save(path("photo.png")));
    }
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return runProgram(PRISMUT_PROGRAM, arguments, folder.path());
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }

    platform::testing::FreshSettings settings;
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
};

TEST_F(CommandLine, ConvertsAsTheWindowDoes) {
    const auto result =
        run({"convert", "photo.png", "--method", "floyd", "--keep-aspect", "--screen", "cli.bin",
             "--palette", "cli.bas", "--dsk", "cli.dsk", "--preview", "cli.png"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());

    FrameWindow frame(desktop, folder.path());
    frame.show();
    frame.findChild<QAction*>("m23")->trigger(); // Floyd-Steinberg
    frame.findChild<QAction*>("m27")->trigger(); // keep the proportions
    desktop.fileAnswers = {path("photo.png"), path("win.bin"), path("win.bas"), path("win.dsk")};
    frame.findChild<QAction*>("m01")->trigger();
    QTest::mouseClick(frame.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    frame.findChild<QAction*>("m04")->trigger();
    frame.findChild<QAction*>("m02")->trigger();
    frame.findChild<QAction*>("m08")->trigger();
    for (const auto& [cli, win] :
         {std::pair{"cli.bin", "win.bin"}, {"cli.bas", "win.bas"}, {"cli.dsk", "win.dsk"}}) {
        EXPECT_FALSE(bytesOf(cli).empty()) << cli;
        EXPECT_EQ(bytesOf(cli), bytesOf(win)) << cli;
    }
    // The preview: the work surface with each Mode 0 pixel two wide.
    const QImage preview(path("cli.png"));
    ASSERT_EQ(preview.size(), QSize(320, 200));
    for (int y = 0; y < 200; y += 13)
        for (int x = 0; x < 160; x += 11) {
            EXPECT_EQ(preview.pixel(2 * x, y), frame.preview().pixel(x, y));
            EXPECT_EQ(preview.pixel(2 * x + 1, y), frame.preview().pixel(x, y));
        }
}

TEST_F(CommandLine, RefusedPicturesAndBadLinesGetTheirStatus) {
    ASSERT_TRUE(platform::writeFileWhole(path("broken.jpg"), Bytes{0xFF, 0xD8, 0xFF, 0}));
    const struct {
        QStringList arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"convert", "photo.png", "--screen", "out.bin"}, 1, "trop de nuances"},
        {{"convert", "broken.jpg", "--screen", "out.bin"}, 1, "broken.jpg"},
        {{"convert", "photo.png", "--method", "dither", "--screen", "out.bin"}, 2, "dither"},
        {{"convert", "nothing.png", "--screen", "out.bin"}, 2, "nothing.png"},
        {{"convert", "photo.png", "--screen"}, 2, "screen"},
        {{"convert", "photo.png"},
         2,
         "rien à écrire : --screen, --palette, --dsk, --preview, --asm ou --c"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith("prismut: ")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(bytesOf("out.bin").empty());
    }
}

TEST_F(CommandLine, RefusesAnOutputOntoThePictureOrOntoAnotherOutput) {
    platform::testing::expectOutputsOntoOneFileRefused(
        PRISMUT_PROGRAM, folder.path(), {"convert", "photo.png"},
        {"--screen", "--palette", "--dsk", "--preview"});
}

TEST_F(CommandLine, HelpListsEveryOption) {
    EXPECT_TRUE(run({"--help"}).out.contains("convert IMAGE"));
    const auto help = run({"convert", "--help"});
    for (const char* option : {"--method", "--keep-aspect", "--sharp", "--screen", "--palette",
                               "--dsk", "--preview", "--verbose"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

// The screen file's bytes after its header, then the inks in both numberings, through pasmo,
// z80asm and sdcc.
TEST_F(CommandLine, SourcesBuildIntoTheScreenAndItsInks) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    const auto result = run({"convert", "photo.png", "--method", "floyd", "--screen", "SCREEN.BIN",
                             "--asm", "photo.asm", "--c", "photo"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const Bytes file = bytesOf("SCREEN.BIN");
    ASSERT_EQ(file.size(), 128u + 16384u);
    Bytes expected(file.begin() + 128, file.end());

    const Bytes pasmo = cpc::testing::assembled(folder.path(), "photo.asm").pasmo;
    ASSERT_EQ(pasmo.size(), 16384u + 32u);
    for (int pen = 0; pen < 16; ++pen) {
        const std::uint8_t firmware = pasmo[16384 + pen];
        ASSERT_TRUE(cpc::HardwareColor::isValid(firmware));
        expected.push_back(firmware);
    }
    for (int pen = 0; pen < 16; ++pen)
        expected.push_back(cpc::gateArrayColorOf(cpc::HardwareColor(expected[16384 + pen])).number);
    cpc::testing::expectSourcesBuildInto(folder.path(), "photo.asm", "photo", expected);
}

} // namespace
} // namespace prism::ui
