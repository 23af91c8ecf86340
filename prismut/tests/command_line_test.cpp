#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/fresh_settings.h"
#include "platform/tests/program_run.h"
#include "platform/tests/same_file_lines.h"
#include "prismut/model/converter_palette_listing.h"
#include "prismut/ui/conversion_output.h"
#include "prismut/ui/frame_window.h"
#include "screen_reader.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/bank_palette.h"
#include "shared/model/hardware_colors.h"
#include "shared/model/mode0_codec.h"
#include "shared/model/palette_basic.h"
#include "shared/model/palette_file.h"
#include "shared/model/plus_colors.h"
#include "shared/tests/records_on_disc.h"
#include "shared/tests/shell_output.h"
#include "shared/tests/source_tools.h"
#include "shared/tests/zx0_routine.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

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
    // The photo converted in the window by Floyd-Steinberg, "Compressé (ZX0)" checked.
    void convertPackedInWindow(FrameWindow& frame) {
        frame.show();
        frame.findChild<QAction*>("m23")->trigger(); // Floyd-Steinberg
        frame.findChild<QAction*>("zx0")->trigger();
        desktop.fileAnswers = {path("photo.png")};
        frame.findChild<QAction*>("m01")->trigger();
        QTest::mouseClick(frame.findChild<QPushButton*>("Command1"), Qt::LeftButton);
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

// A JPEG converted as a build script converts it, with no display: libjpeg reads it, and no Qt
// plug-in is loaded, neither a platform (no GUI application starts) nor an image format, nor the
// window's module and Qt Widgets, which only a window needs. The dynamic loader lists every
// library the program loads, dlopen's included.
TEST_F(CommandLine, ConvertsAJpegWithoutLoadingAPluginOrTheWindow) {
    ASSERT_TRUE(QImage(path("photo.png")).save(path("photo.jpg"), "JPEG", 90));
    qputenv("LD_DEBUG", "files");
    const auto result = run({"convert", "photo.jpg", "--method", "floyd", "--screen", "out.bin"});
    qunsetenv("LD_DEBUG");
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("libjpeg")) << "the loader's list is missing";
    EXPECT_FALSE(result.err.contains("/plugins/")) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("libQt6Widgets")) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("prismut_window")) << result.err.toStdString();
    EXPECT_EQ(bytesOf("out.bin").size(), 16512u);
}

// The window's module is looked for beside the executable and in the installation alone: one in
// the current folder or the library path is never loaded, and without it the program says why.
TEST_F(CommandLine, TheWindowsModuleIsFoundFromTheExecutableAlone) {
    QTemporaryDir alone;
    const QString program = alone.filePath("prismut");
    ASSERT_TRUE(QFile::copy(PRISMUT_PROGRAM, program));
    const QString module = QFileInfo(PRISMUT_PROGRAM).dir().filePath("prismut_window.so");
    ASSERT_TRUE(QFile::copy(module, path("prismut_window.so")));
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(folder.path()));
    const auto result = runProgram(program, {}, folder.path());
    qunsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.startsWith("prismut : la fenêtre ne peut pas s'ouvrir : "))
        << result.err.toStdString();
}

// A photo's screen packed: the file keeps its header with the packed length and unpacks on a
// Z80 into the raw screen; the sources build into the screen packed, then the inks as they are.
TEST_F(CommandLine, PackedScreenUnpacksOnAZ80) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    ASSERT_EQ(run({"convert", "photo.png", "--method", "floyd", "--screen", "raw.bin", "--asm",
                   "raw.asm"})
                  .status,
              0);
    const auto result =
        run({"convert", "photo.png", "--method", "floyd", "--zx0", "--screen", "packed.bin",
             "--asm", "screen.asm", "--c", "screen", "--decoder", "unpack.asm"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    cpc::testing::expectPackedBinary(folder.path(), "packed.bin", "raw.bin", "unpack.asm");
    cpc::testing::expectPackedSources(folder.path(), "screen.asm", "screen",
                                      cpc::testing::assembled(folder.path(), "raw.asm").pasmo, 32);
}

// With "Compressé (ZX0)" checked, the window's screen is the bytes --zx0 writes.
TEST_F(CommandLine, WindowPacksTheScreenAsTheCommandLineDoes) {
    ASSERT_EQ(
        run({"convert", "photo.png", "--method", "floyd", "--zx0", "--screen", "cli.bin"}).status,
        0);
    FrameWindow frame(desktop, folder.path());
    convertPackedInWindow(frame);
    desktop.fileAnswers = {path("win.bin")};
    frame.findChild<QAction*>("m04")->trigger();
    EXPECT_FALSE(bytesOf("cli.bin").empty());
    EXPECT_EQ(bytesOf("cli.bin"), bytesOf("win.bin"));
}

// A screen of two inks packs for a while: the window answers meanwhile (a timer fires under the
// packing's dialog, before the file is written), and the dialog's "Annuler" writes nothing and
// says nothing; the export after it writes what --zx0 writes.
TEST_F(CommandLine, WindowAnswersWhilePackingAndAnnulerWritesNothing) {
    ASSERT_EQ(run({"convert", "photo.png", "--method", "floyd", "--colours", "2", "--zx0",
                   "--screen", "cli.bin"})
                  .status,
              0);
    FrameWindow frame(desktop, folder.path());
    frame.findChild<QAction*>("colours2")->trigger();
    convertPackedInWindow(frame);
    desktop.messages.clear();
    bool answered = false;
    QTimer::singleShot(0, &frame, [&] {
        auto* packing = frame.findChild<QProgressDialog*>();
        answered = packing && !QFile::exists(path("win.bin"));
        if (packing) QTest::mouseClick(packing->findChild<QPushButton*>(), Qt::LeftButton);
    });
    desktop.fileAnswers = {path("win.bin")};
    frame.findChild<QAction*>("m04")->trigger();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(QFile::exists(path("win.bin")));
    EXPECT_TRUE(desktop.messages.empty());

    desktop.fileAnswers = {path("win.bin")};
    frame.findChild<QAction*>("m04")->trigger();
    EXPECT_FALSE(bytesOf("cli.bin").empty());
    EXPECT_EQ(bytesOf("win.bin"), bytesOf("cli.bin"));
}

// The guides' example: a program at &4000 that unpacks the packed screen into &C000, with the
// stack where the CPC has it, below &C000.
TEST_F(CommandLine, GuideExampleUnpacksTheScreenIntoScreenMemory) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    ASSERT_EQ(run({"convert", "photo.png", "--screen", "raw.bin", "--method", "floyd"}).status, 0);
    ASSERT_EQ(run({"convert", "photo.png", "--method", "floyd", "--zx0", "--asm", "title.asm",
                   "--decoder", "unpack.asm"})
                  .status,
              0);
    ASSERT_TRUE(platform::writeFileWhole(path("game.asm"),
                                         std::string_view("        org 4000h\n"
                                                          "        ld hl,title_zx0\n"
                                                          "        ld de,0c000h\n"
                                                          "        call zx0_unpack\n"
                                                          "        ret\n"
                                                          "        include \"title.asm\"\n"
                                                          "        include \"unpack.asm\"\n")));
    const cpc::testing::Assembled game = cpc::testing::assembled(folder.path(), "game.asm");
    ASSERT_TRUE(game.failure.isEmpty()) << game.failure.toStdString();
    EXPECT_EQ(game.pasmo, game.z80asm);
    cpc::testing::Z80Machine z80;
    z80.load(0x4000, game.pasmo);
    EXPECT_TRUE(z80.call(0x4000, {}, 100'000'000, 0xBFF0).returned);
    const Bytes raw = bytesOf("raw.bin");
    EXPECT_TRUE(std::equal(raw.begin() + 128, raw.end(), z80.memory.begin() + 0xC000));
}

// A packed screen opens as the raw one; a packed screen cut short is refused with a message.
TEST_F(CommandLine, OpensAPackedScreen) {
    ASSERT_EQ(run({"convert", "photo.png", "--method", "floyd", "--screen", "raw.bin"}).status, 0);
    ASSERT_EQ(run({"convert", "photo.png", "--method", "floyd", "--zx0", "--screen", "packed.bin"})
                  .status,
              0);
    Bytes broken = bytesOf("packed.bin");
    broken.resize(broken.size() - 8);
    ASSERT_TRUE(platform::writeFileWhole(path("broken.bin"), broken));
    FrameWindow frame(desktop, folder.path());
    frame.show();
    QImage opened[2];
    for (int i = 0; i < 2; ++i) {
        desktop.choiceAnswers = {0};
        desktop.fileAnswers = {path(i == 0 ? "raw.bin" : "packed.bin")};
        frame.findChild<QAction*>("m01")->trigger();
        opened[i] = frame.sourcePicture();
    }
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(opened[0].isNull());
    EXPECT_EQ(opened[0], opened[1]);

    desktop.fileAnswers = {path("broken.bin")};
    frame.findChild<QAction*>("m01")->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.contains("ZX0"));
    EXPECT_EQ(frame.sourcePicture(), opened[1]);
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
        {{"convert", "photo.png", "--method", "floyd", "--overscan", "--zx0", "--screen",
          "out.bin"},
         2,
         "--zx0 : un écran plein (overscan) est chargé tel quel"},
        {{"convert", "photo.png"},
         2,
         "rien à écrire : --screen, --palette, --dsk, --preview, --sna, --asm ou --c"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith("prismut: ")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(bytesOf("out.bin").empty());
    }
}

// A FIFO is never waited on, as the picture, as --inks or through a link to one; a folder is
// said to be one.
TEST_F(CommandLine, RefusesFoldersAndFifosAtOnce) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("pipe", path("pipe.col")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("art"));
    const QString notAFile =
        "prismut: pas un fichier ordinaire (un tube ou un périphérique) : %1\n";
    const QString folderNamed = "prismut: c'est un dossier, pas un fichier : %1\n";
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"convert", "pipe"}, notAFile.arg("pipe")},
        {{"convert", "photo.png", "--inks", "pipe"}, notAFile.arg("pipe")},
        {{"convert", "photo.png", "--inks", "pipe.col"}, notAFile.arg("pipe.col")},
        {{"convert", "art"}, folderNamed.arg("art")},
        {{"convert", "photo.png", "--inks", "art"}, folderNamed.arg("art")},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments + QStringList{"--screen", "out.bin"});
        EXPECT_EQ(result.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.err, c.message);
        EXPECT_TRUE(bytesOf("out.bin").empty());
    }
}

// Inks 0, 2, 4, ... 26 then 1 and 3: 16 distinct colours, none of them pen 0's default alone.
cpc::Palette fileInks() {
    cpc::Palette inks;
    for (int pen = 0; pen < 16; ++pen)
        inks[pen] = cpc::FirmwareColor(pen < 14 ? 2 * pen : 2 * pen - 27);
    return inks;
}

// The distinct pens of a screen file's pixels, gap bytes left out.
std::set<int> pensOfScreen(const Bytes& file) {
    std::set<int> pens;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x) {
            const auto pair = cpc::decodeMode0(file.at(128 + y / 8 * 80 + y % 8 * 2048 + x));
            pens.insert({pair.left.number(), pair.right.number()});
        }
    return pens;
}

class PaletteOptions : public CommandLine {
protected:
    void SetUp() override {
        CommandLine::SetUp();
        Bytes col = cpc::savePaletteFile(fileInks());
        ASSERT_TRUE(platform::writeFileWhole(path("game.col"), col));
        Bytes bank(cpc::Bank_Signature.begin(), cpc::Bank_Signature.end());
        bank.insert(bank.end(), col.begin(), col.begin() + 16);
        bank.resize(cpc::Bank_File_Size, 0);
        ASSERT_TRUE(platform::writeFileWhole(path("game.sbk"), bank));
    }
    // The screen and palette listing of a conversion of the photograph.
    std::pair<Bytes, std::string> convert(QStringList options) {
        options = QStringList{"convert",   "photo.png", "--screen",  "out.bin",
                              "--palette", "out.bas",   "--preview", "out.png"} +
                  options;
        const auto result = run(options);
        EXPECT_EQ(result.status, 0) << options.join(' ').toStdString() << result.err.toStdString();
        const Bytes listing = bytesOf("out.bas");
        return {bytesOf("out.bin"), std::string(listing.begin(), listing.end())};
    }
};

TEST_F(PaletteOptions, AFilesInksAreTheScreensPens) {
    const std::string listing = converterPaletteListing(fileInks());
    std::set<QRgb> inkColors;
    for (cpc::FirmwareColor ink : fileInks()) {
        const cpc::DisplayColor shown = cpc::Hardware_Colors[ink.number()];
        inkColors.insert(qRgb(shown.red, shown.green, shown.blue));
    }
    for (const char* file : {"game.col", "game.sbk"})
        for (const char* method : {"seuils", "proches", "floyd", "bayer"}) {
            SCOPED_TRACE(std::string(file) + " " + method);
            const auto [screen, inks] = convert({"--inks", file, "--method", method});
            EXPECT_EQ(inks, listing);
            // Many pens: the photograph's gradient spreads over the file's 16 inks.
            EXPECT_GT(pensOfScreen(screen).size(), 8u);
            const QImage preview(path("out.png"));
            for (int y = 0; y < 200; y += 7)
                for (int x = 0; x < 320; x += 5)
                    ASSERT_TRUE(inkColors.contains(preview.pixel(x, y) | 0xFF000000));
        }
}

TEST_F(PaletteOptions, LockedPensKeepTheFilesInksAndTheOthersFitThePicture) {
    const auto [screen, listing] =
        convert({"--inks", "game.col", "--lock", "0-3", "--method", "floyd"});
    const std::string file = converterPaletteListing(fileInks());
    // "10 MODE 0:" then "ink  0, 0:" ...: pens 0 to 3 as in the file, the others not all so.
    const auto pens = [](const std::string& text, int count) {
        std::size_t end = 0;
        for (int pen = 0; pen < count; ++pen)
            end = text.find(':', end + 1);
        return text.substr(0, end);
    };
    EXPECT_EQ(pens(listing, 5), pens(file, 5));
    EXPECT_NE(listing, file);
}

TEST_F(PaletteOptions, FewerColoursGiveAtMostThatManyPens) {
    for (const char* method : {"proches", "floyd", "atkinson", "bayer"})
        for (int colours : {2, 4, 9}) {
            SCOPED_TRACE(std::string(method) + " " + std::to_string(colours));
            const auto [screen, listing] =
                convert({"--method", method, "--colours", QString::number(colours)});
            EXPECT_LE(pensOfScreen(screen).size(), std::size_t(colours));
            EXPECT_GE(pensOfScreen(screen).size(), 2u);
        }
}

TEST_F(PaletteOptions, NoStrengthIsTheNearestColoursScreen) {
    const Bytes nearest = convert({"--inks", "game.col", "--method", "proches"}).first;
    for (const char* method : {"floyd", "atkinson", "bayer"}) {
        EXPECT_EQ(convert({"--inks", "game.col", "--method", method, "--strength", "0"}).first,
                  nearest)
            << method;
        EXPECT_NE(convert({"--inks", "game.col", "--method", method, "--strength", "60"}).first,
                  nearest)
            << method;
    }
}

// A picture of 16 bars in Plus colours that no firmware ink has, converted for the Plus by the
// command line onto a disc and into a snapshot: each opens in the window in those colours.
TEST_F(CommandLine, APlusPicturesDiscAndSnapshotOpenInItsColours) {
    QImage bars(160, 200, QImage::Format_RGB32);
    const auto barColour = [](int bar) {
        return qRgb(17 * (15 - bar), 17 * ((7 * bar + 3) % 16), 17 * ((11 * bar + 9) % 16));
    };
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x)
            bars.setPixel(x, y, barColour(x / 10));
    ASSERT_TRUE(bars.save(path("bars.png")));
    const auto result = run({"convert", "--plus", "--method", "proches", "--dsk", "plus.dsk",
                             "--sna", "plus.sna", "bars.png"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();

    for (const char* file : {"plus.dsk", "plus.sna"}) {
        SCOPED_TRACE(file);
        FrameWindow frame(desktop, folder.path());
        frame.show();
        desktop.fileAnswers = {path(file)};
        frame.findChild<QAction*>("m01")->trigger();
        const QImage& shown = frame.sourcePicture();
        ASSERT_EQ(shown.width(), 160);
        for (int bar = 0; bar < 16; ++bar)
            EXPECT_EQ(shown.pixel(10 * bar + 5, 100), barColour(bar)) << "bar " << bar;
    }
}

// A Plus disc writes no palette listing, so a base of 8 ending in PAL names no two of its files
// alike, on either layout.
TEST_F(CommandLine, APlusDiscTakesABaseEndingInPal) {
    const auto onDisc = [&](const std::string& name) {
        return cpc::disc::fileData(
            cpc::disc::testing::recordsOnDisc(path("a.dsk").toStdString(), name));
    };
    for (const QStringList& layout : {QStringList{}, QStringList{"--overscan"}}) {
        SCOPED_TRACE(layout.join(' ').toStdString());
        QFile::remove(path("a.dsk"));
        const auto result = run(QStringList{"convert", "photo.png", "--method", "proches", "--plus",
                                            "--disc-name", "ABCDEPAL", "--dsk", "a.dsk"} +
                                layout);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_FALSE(onDisc("ABCDEPAL.BIN").empty());
        EXPECT_FALSE(onDisc("ABCDEOVS.BIN").empty());
        const Bytes loader = onDisc("ABCDEPAL.BAS");
        EXPECT_NE(std::string(loader.begin(), loader.end()).find("LOAD\"ABCDEOVS.BIN\""),
                  std::string::npos);
    }
}

// --plus --palette is refused before the input is read: a picture the default "seuils" would
// refuse and a file that is no picture alike, and nothing is written.
TEST_F(CommandLine, APlusPaletteListingIsRefusedFirst) {
    for (const char* input : {"photo.png", "header.hdr"}) {
        SCOPED_TRACE(input);
        const auto result =
            run({"convert", input, "--plus", "--palette", "out.bas", "--preview", "out.png"});
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.contains("--palette : " + plusPaletteListingRefusal()))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(
            "La disquette (LOADER.BAS et sa routine) ou l'instantané la donnent."));
        EXPECT_FALSE(QFile::exists(path("out.bas")));
        EXPECT_FALSE(QFile::exists(path("out.png")));
    }
}

// --plus with each method: the preview in the Plus's levels (n x 17); "seuils" takes a picture
// of few colours at its levels and refuses the photograph, as every CPC's does; --lock keeps the
// file's inks, as the Plus shows them, in the source's palette of 12-bit words.
TEST_F(PaletteOptions, PlusChoosesAmongItsColoursByEveryMethod) {
    QImage fewColours(160, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x)
            fewColours.setPixel(x, y, x < 80 ? qRgb(20, 110, 200) : qRgb(250, 60, 130));
    ASSERT_TRUE(fewColours.save(path("few.png")));
    const struct {
        QStringList options;
        int status;
    } cases[] = {
        {{"photo.png", "--method", "proches"}, 0},
        {{"photo.png", "--method", "floyd"}, 0},
        {{"photo.png", "--method", "atkinson"}, 0},
        {{"photo.png", "--method", "bayer"}, 0},
        {{"photo.png", "--method", "floyd", "--mode", "1"}, 0},
        {{"photo.png", "--method", "proches", "--mode", "2", "--overscan"}, 0},
        {{"photo.png", "--method", "proches", "--inks", "game.col", "--lock", "0-3"}, 0},
        {{"few.png"}, 0},
        {{"photo.png"}, 1},
    };
    QString lockedWords;
    for (int pen = 0; pen < 4; ++pen)
        lockedWords += QString::asprintf("0x%04X, ", cpc::plusColorOf(fileInks()[pen]).word());
    for (const auto& c : cases) {
        const QStringList arguments =
            QStringList{"convert", "--plus", "--preview", "out.png", "--c", "out.c"} + c.options;
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QFile::remove(path("out.png"));
        const auto result = run(arguments);
        ASSERT_EQ(result.status, c.status) << result.err.toStdString();
        if (c.status != 0) {
            EXPECT_TRUE(result.err.contains(tooManyColoursText()));
            EXPECT_FALSE(QFile::exists(path("out.png")));
            continue;
        }
        const QImage preview(path("out.png"));
        ASSERT_FALSE(preview.isNull());
        std::set<QRgb> colours;
        for (int y = 0; y < preview.height(); y += 2)
            for (int x = 0; x < preview.width(); x += 2) {
                const QColor shown = preview.pixelColor(x, y);
                ASSERT_EQ(shown.red() % 17 + shown.green() % 17 + shown.blue() % 17, 0)
                    << x << "," << y;
                colours.insert(shown.rgb());
            }
        if (c.options.contains("few.png")) {
            // (20, 110, 200) and (250, 60, 130) at their nearest levels.
            EXPECT_EQ(colours, (std::set<QRgb>{qRgb(17, 102, 204), qRgb(255, 68, 136)}));
        }
        if (c.options.contains("--lock")) {
            // Pens 0 to 3 as in the file.
            const Bytes bytes = bytesOf("out.c");
            const QString source = QString::fromLatin1(std::string(bytes.begin(), bytes.end()));
            EXPECT_TRUE(source.contains("out_plus_palette[17] = {\n    " + lockedWords))
                << lockedWords.toStdString();
        }
    }
}

TEST_F(PaletteOptions, BadChoicesAreRefusedAndNothingWritten) {
    ASSERT_TRUE(
        platform::writeFileWhole(path("text.col"), std::string_view("not a palette!!!\r\n")));
    const struct {
        QStringList options;
        int status;
        const char* message;
    } cases[] = {
        {{"--colours", "1"}, 2, "de 2 à 16"},
        {{"--colours", "17"}, 2, "de 2 à 16"},
        {{"--colours", "four"}, 2, "four"},
        {{"--strength", "101"}, 2, "de 0 à 100"},
        {{"--strength", "-1"}, 2, "de 0 à 100"},
        {{"--lock", "0-3"}, 2, "--inks"},
        {{"--inks", "game.col", "--lock", "3-1"}, 2, "3-1"},
        {{"--inks", "game.col", "--lock", "16"}, 2, "16"},
        {{"--inks", "text.col"}, 1, "ni une palette .col ni une banque de sprites .sbk"},
        {{"--inks", "photo.png"}, 1, "photo.png"},
        {{"--inks", "nothing.col"}, 2, "nothing.col"},
        {{"--mode", "3"}, 2, "0, 1 ou 2"},
        {{"--mode", "un"}, 2, "un"},
        {{"--mode", "2", "--method", "seuils"}, 1, "trop de nuances"},
    };
    for (const auto& c : cases) {
        const auto result =
            run(QStringList{"convert", "photo.png", "--screen", "out.bin"} + c.options);
        EXPECT_EQ(result.status, c.status) << c.options.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(bytesOf("out.bin").empty());
    }
}

// A picture of exactly the mode's size and pens comes back pixel for pixel from the screen file,
// read as the CPC lays out its memory; the preview is at the monitor's proportions and the
// disc's listings select the mode.
TEST_F(CommandLine, ModesOneAndTwoKeepAPictureOfTheirPensExactly) {
    const struct {
        int mode;
        std::vector<int> colours;
        QSize preview;
    } cases[] = {{1, {0, 26, 6, 20}, {320, 200}}, {2, {1, 24}, {640, 400}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const cpc::ScreenMode mode(c.mode);
        QImage picture(mode.width(), 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < mode.width(); ++x) {
                const auto color =
                    cpc::Hardware_Colors[c.colours[(x / (1 + y % 3) + y) % c.colours.size()]];
                picture.setPixel(x, y, qRgb(color.red, color.green, color.blue));
            }
        ASSERT_TRUE(picture.save(path("picture.png")));
        const auto result =
            run({"convert", "picture.png", "--mode", QString::number(c.mode), "--screen", "out.bin",
                 "--dsk", "out.dsk", "--preview", "out.png"});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const Bytes screen = bytesOf("out.bin");
        ASSERT_EQ(screen.size(), 16512u);
        const std::span<const std::uint8_t> memory(screen.data() + 128, 16384);
        // The pens' inks, from the disc's palette listing.
        const QString listing = QString::fromStdString(
            cpc::testing::shellOutput("cpmcp -f cpcdata -T dsk " + path("out.dsk").toStdString() +
                                      " 0:SCRPAL.BAS /dev/stdout"));
        ASSERT_TRUE(listing.startsWith(QString("10 MODE %1:").arg(c.mode)))
            << listing.toStdString();
        const auto inks = cpc::inksOfListing(listing.toStdString(), {});
        ASSERT_TRUE(inks);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < mode.width(); ++x) {
                const auto color =
                    cpc::Hardware_Colors[(*inks)[testing::penAt(memory, mode, x, y)].number()];
                ASSERT_EQ(qRgb(color.red, color.green, color.blue), picture.pixel(x, y))
                    << x << ", " << y;
            }
        const QImage preview(path("out.png"));
        ASSERT_EQ(preview.size(), c.preview);
        for (int y = 0; y < c.preview.height(); y += 3)
            for (int x = 0; x < c.preview.width(); x += 7)
                ASSERT_EQ(preview.pixel(x, y), picture.pixel(x * mode.width() / c.preview.width(),
                                                             y * 200 / c.preview.height()));
        const QString loader = QString::fromStdString(
            cpc::testing::shellOutput("cpmcp -f cpcdata -T dsk " + path("out.dsk").toStdString() +
                                      " 0:LOADER.BAS /dev/stdout"));
        EXPECT_TRUE(loader.startsWith(QString("10 MODE %1:BORDER").arg(c.mode)))
            << loader.toStdString();
    }
}

// A screen the CPC saved is read as the window reads it: in the mode and inks of its listing,
// beside it or on its disc; --mode gives the mode no listing gives, and without either it is
// asked for.
// A 16 KB screen and a full screen whose header's checksum is wrong, which the CPC would load
// headerless, get the same refusal in the window and on the command line, and change nothing.
TEST_F(CommandLine, ScreensWithADamagedHeaderAreRefusedAlike) {
    ASSERT_EQ(run({"convert", "photo.png", "--method", "floyd", "--screen", "screen.bin"}).status,
              0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("full"));
    ASSERT_EQ(run({"convert", "photo.png", "--method", "floyd", "--overscan", "--screen",
                   "full/full.bin"})
                  .status,
              0);
    const QString refusal = "L'en-tête de cet écran est abîmé (sa somme de contrôle est fausse) : "
                            "le CPC ne le chargerait pas comme un écran.";
    FrameWindow frame(desktop, folder.path());
    frame.show();
    for (const char* name : {"screen.bin", "full/full.bin"}) {
        SCOPED_TRACE(name);
        Bytes damaged = bytesOf(name);
        damaged[67] ^= 1;
        ASSERT_TRUE(platform::writeFileWhole(path(name), damaged));

        desktop.messages.clear();
        desktop.fileAnswers = {path(name)};
        frame.findChild<QAction*>("m01")->trigger();
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text.toStdString(), refusal.toStdString());
        EXPECT_TRUE(frame.sourcePicture().isNull());

        const auto result = run({"convert", name, "--mode", "0", "--screen", "out.bin"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(), ("prismut: " + refusal + "\n").toStdString());
        EXPECT_TRUE(bytesOf("out.bin").empty());
    }
}

TEST_F(CommandLine, ReadsCpcScreensInTheModeOfTheirListingOrOfModeOption) {
    const cpc::ScreenMode mode(1);
    const std::vector<int> colours{0, 26, 6, 20};
    QImage picture(mode.width(), 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < mode.width(); ++x) {
            const auto color = cpc::Hardware_Colors[colours[(x / (1 + y % 3) + y) % 4]];
            picture.setPixel(x, y, qRgb(color.red, color.green, color.blue));
        }
    ASSERT_TRUE(picture.save(path("picture.png")));
    ASSERT_EQ(run({"convert", "picture.png", "--mode", "1", "--screen", "shot.bin", "--palette",
                   "shot.bas", "--dsk", "shot.dsk", "--preview", "first.png"})
                  .status,
              0);
    const Bytes screen = bytesOf("shot.bin");
    ASSERT_TRUE(
        platform::writeFileWhole(path("bare.scr"), Bytes(screen.begin() + 128, screen.end())));
    ASSERT_TRUE(platform::writeFileWhole(path("headed.bin"), screen));
    const QImage first(path("first.png"));
    for (const char* input : {"shot.bin", "shot.dsk"}) {
        const auto result = run({"convert", input, "--mode", "2", "--preview", "again.png"});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(QImage(path("again.png")), first) << input;
    }
    for (const char* input : {"bare.scr", "headed.bin"}) {
        const auto result = run({"convert", input, "--mode", "1", "--preview", "loose.png"});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(QImage(path("loose.png")).size(), QSize(320, 200)) << input;
        const auto unsaid = run({"convert", input, "--preview", "unsaid.png"});
        EXPECT_EQ(unsaid.status, 2) << input;
        EXPECT_TRUE(unsaid.err.contains("--mode")) << unsaid.err.toStdString();
        EXPECT_TRUE(bytesOf("unsaid.png").empty());
    }
}

// A renamed screen's header names the file it is in, on the disc and loose (its own name when
// the CPC takes it, else the disc's); the default names keep the template's header as it is.
TEST_F(CommandLine, RenamedScreensHeadersNameTheirFile) {
    const Bytes model = bytesOf("header.hdr");
    const auto named = [&](const char* name) {
        Bytes header = model;
        std::copy_n(name, 11, header.begin() + 1);
        const auto sum =
            cpc::amsdosChecksum(std::span<const std::uint8_t, 128>(header.data(), 128));
        header[67] = std::uint8_t(sum & 0xFF);
        header[68] = std::uint8_t(sum >> 8);
        return header;
    };
    const struct {
        QStringList renaming;
        QString loose;
        const char* discName;
        Bytes discHeader;
        Bytes looseHeader;
    } cases[] = {
        {{"--disc-name", "TITLE"},
         "title.bin",
         "TITLE.BIN",
         named("TITLE   BIN"),
         named("TITLE   BIN")},
        {{"--disc-name", "hero"},
         "my shot.scr",
         "HERO.BIN",
         named("HERO    BIN"),
         named("HERO    BIN")},
        {{"--disc-name", "TITLE"},
         "pic.scr",
         "TITLE.BIN",
         named("TITLE   BIN"),
         named("PIC     SCR")},
        {{}, "title.bin", "SCREEN.BIN", model, model},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loose.toStdString());
        QFile::remove(path("out.dsk"));
        const auto result = run(QStringList{"convert", "photo.png", "--method", "floyd", "--screen",
                                            c.loose, "--dsk", "out.dsk"} +
                                c.renaming);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const Bytes loose = bytesOf(c.loose);
        ASSERT_EQ(loose.size(), 16512u);
        EXPECT_EQ(Bytes(loose.begin(), loose.begin() + 128), c.looseHeader);
        const Bytes onDisc =
            cpc::disc::testing::recordsOnDisc(path("out.dsk").toStdString(), c.discName);
        ASSERT_GE(onDisc.size(), 16512u);
        EXPECT_EQ(Bytes(onDisc.begin(), onDisc.begin() + 128), c.discHeader);
        EXPECT_TRUE(std::equal(loose.begin() + 128, loose.end(), onDisc.begin() + 128));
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
    for (const char* option :
         {"--method", "--mode", "--inks", "--lock", "--colours", "--strength", "--plus",
          "--keep-aspect", "--sharp", "--screen", "--palette", "--dsk", "--preview", "--verbose"})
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
        ASSERT_TRUE(cpc::FirmwareColor::isValid(firmware));
        expected.push_back(firmware);
    }
    for (int pen = 0; pen < 16; ++pen)
        expected.push_back(cpc::gateArrayColorOf(cpc::FirmwareColor(expected[16384 + pen])).number);
    cpc::testing::expectSourcesBuildInto(folder.path(), "photo.asm", "photo", expected);
}

} // namespace
} // namespace prism::ui
