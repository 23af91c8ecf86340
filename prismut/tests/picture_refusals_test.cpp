// What the window says of pictures cut short or too large to decode and of a bad header
// template, and the loose files of screen size that it opens as screens.
#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/fresh_settings.h"
#include "prismut/model/screen_file.h"
#include "prismut/ui/frame_window.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/hardware_colors.h"
#include "shared/ui/colors.h"
#include "shared/ui/disc_files.h"
#include "test_picture_files.h"

#include <QAction>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace prism::ui {
namespace {

using testing::Bytes;

class PictureRefusals : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }

    QAction* action(const char* name) { return frame.findChild<QAction*>(name); }
    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const Bytes& bytes) {
        ASSERT_TRUE(platform::writeFileWhole(path(name), bytes));
    }
    void open(const QString& name) {
        desktop.fileAnswers = {path(name)};
        action("m01")->trigger();
    }
    // The colour screen memory shows at a pixel in the firmware's inks.
    QColor shownAt(const Bytes& memory, int x, int y) {
        const PenPicture pens = pictureOfScreenMemory(
            std::span<const std::uint8_t, Screen_Memory_Size>(memory.data(), Screen_Memory_Size));
        return cpc::ui::toQColor(cpc::Default_Inks[pens[y * Screen_Width + x].number()]);
    }

    platform::testing::FreshSettings settings;
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    FrameWindow frame{desktop, folder.path()};
};

TEST_F(PictureRefusals, CutShortAndOversizedPicturesSayWhyAndKeepThePreviousOne) {
    const Bytes jpeg = testing::written(testing::gradient(64, 48), "JPEG");
    write("cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2)));
    write("bomb.jpg", testing::withJpegSize(
                          testing::written(testing::gradient(64, 48), "JPEG", true), 45000, 45000));
    write("photo.jpg", jpeg);
    open("photo.jpg");
    const QImage before = frame.sourcePicture();
    ASSERT_FALSE(before.isNull());
    open("cut.jpg");
    open("bomb.jpg");
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].title, "Ouvrir une image");
    EXPECT_EQ(desktop.messages[0].text, "Impossible de lire cette image : image incomplète, le "
                                        "fichier s'arrête avant la fin de l'image.");
    EXPECT_EQ(desktop.messages[1].text,
              "Impossible de lire cette image : image trop grande, ses 45000 x 45000 pixels "
              "demanderaient plus de 512 Mo de mémoire.");
    EXPECT_EQ(frame.sourcePicture(), before);
}

// A PNG whose image data stops early, and one whose 16-bit samples with alpha cost more than the
// budget once decoded and converted for scaling, though not by their size alone.
TEST_F(PictureRefusals, PngShortOfDataOrTooDeepSaysWhy) {
    const testing::PngShape shape{48, 40, 16, 6, true};
    write("short.png", testing::handDrawnPng(shape, testing::pngImageBytes(shape) / 2));
    write("deep.png", testing::handDrawnPng({8000, 8000, 16, 6, true}, 1));
    open("short.png");
    open("deep.png");
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].text, "Impossible de lire cette image : image incomplète, le "
                                        "fichier s'arrête avant la fin de l'image.");
    EXPECT_EQ(desktop.messages[1].text,
              "Impossible de lire cette image : image trop grande, ses 8000 x 8000 pixels "
              "demanderaient plus de 512 Mo de mémoire.");
    EXPECT_TRUE(frame.sourcePicture().isNull());
}

TEST_F(PictureRefusals, BadHeaderTemplateWritesNothing) {
    auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    header[67] ^= 0x01;
    write("header.hdr", Bytes(header.begin(), header.end()));
    write("screen.bin", {1, 2, 3});
    QTest::mouseClick(frame.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    desktop.fileAnswers = {path("screen.bin"), path("screen.dsk")};
    action("m04")->trigger();
    action("m08")->trigger();
    ASSERT_EQ(desktop.messages.size(), 2u);
    for (const auto& message : desktop.messages)
        EXPECT_EQ(message.text, "Le modèle d'en-tête « header.hdr » est abîmé (sa somme de "
                                "contrôle est fausse) : l'image BIN n'a pas été enregistrée.");
    EXPECT_EQ(platform::readFileStart(path("screen.bin"), 100), Bytes({1, 2, 3}));
    EXPECT_FALSE(QFile::exists(path("screen.dsk")));
}

// Screen memory is any bytes: its first ones may look like a JPEG's or a BMP's signature, in a
// headerless file or behind a valid header. A picture file of that size stays a picture.
TEST_F(PictureRefusals, ScreenSizedFilesAreScreensUnlessTheyHoldAPicture) {
    Bytes memory(Screen_Memory_Size);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = std::uint8_t(i * 7);
    const auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    for (const Bytes& signature : {Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'},
                                   Bytes{'B', 'M', 0x36, 0x40, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}}) {
        std::copy(signature.begin(), signature.end(), memory.begin());
        Bytes headed(header.begin(), header.end());
        headed.insert(headed.end(), memory.begin(), memory.end());
        write("loose.scr", memory);
        write("headed.bin", headed);
        for (const char* name : {"loose.scr", "headed.bin"}) {
            open(name);
            for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {100, 57}, {159, 199}})
                EXPECT_EQ(frame.sourcePicture().pixelColor(x, y), shownAt(memory, x, y))
                    << name << " " << signature[0] << " at " << x << "," << y;
        }
    }
    QImage halves(160, 200, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    QPainter(&halves).fillRect(0, 0, 80, 200, Qt::red);
    Bytes png = testing::written(halves, "PNG");
    ASSERT_LT(png.size(), Screen_Memory_Size);
    png.resize(Screen_Memory_Size); // zeros after IEND
    write("picture.png", png);
    open("picture.png");
    EXPECT_EQ(frame.sourcePicture().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(frame.sourcePicture().pixelColor(150, 10), QColor(Qt::blue));
    EXPECT_TRUE(desktop.messages.empty());
}

// On a disc, files of a screen's size before the screen may be no screen: a screen whose header
// is broken reads as 129 records of data, a program of 128 records holds less than 16 KB. Each is
// passed over for the first file that is one.
TEST_F(PictureRefusals, ADiscScreenIsFoundPastFilesOfItsSizeThatAreNone) {
    const auto screenFile = [](std::uint8_t seed) {
        const auto header =
            cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
        Bytes file(header.begin(), header.end());
        for (std::size_t i = 0; i < Screen_Memory_Size; ++i)
            file.push_back(std::uint8_t(i * seed));
        return file;
    };
    Bytes broken = screenFile(3);
    broken[67] ^= 1; // the checksum
    const Bytes program =
        cpc::disc::binaryFile(*cpc::disc::amsdosName("CODE.BIN"), 0x4000, 0x4000,
                              Bytes(Screen_Memory_Size - cpc::Amsdos_Header_Size, 0xC9));
    const QString disc = path("game.dsk");
    ASSERT_EQ(cpc::ui::putOnDisc(disc, {{"BROKEN.BIN", broken}, {"CODE.BIN", program}},
                                 platform::Language::French),
              std::nullopt);
    open("game.dsk");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Cette disquette ne contient pas d'écran CPC (un fichier de 16 Ko).");

    const Bytes screen = screenFile(5);
    ASSERT_EQ(cpc::ui::putOnDisc(disc,
                                 {{"TITLE.BIN", screen},
                                  {"SCRPAL.BAS", cpc::disc::asciiFile("10 MODE 0:ink 0,1\r\n")}},
                                 platform::Language::French),
              std::nullopt);
    open("game.dsk");
    EXPECT_EQ(desktop.messages.size(), 1u);
    const Bytes memory(screen.begin() + cpc::Amsdos_Header_Size, screen.end());
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {100, 57}, {159, 199}})
        EXPECT_EQ(frame.sourcePicture().pixelColor(x, y), shownAt(memory, x, y)) << x << "," << y;
}

} // namespace
} // namespace prism::ui
