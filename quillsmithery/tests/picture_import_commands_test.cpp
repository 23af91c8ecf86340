// import-picture as a build script runs it: the bank and its .anim written, the bank's exports,
// and the refusals, with nothing written.
#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/bank_file.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

class PictureImportCommand : public ::testing::Test {
protected:
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return platform::testing::runProgram(QUILLSMITHERY_PROGRAM, arguments, folder.path());
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }
    void save(const QImage& picture, const QString& name) {
        ASSERT_TRUE(picture.save(path(name), "png"));
    }
    void writeFile(const QString& name, const Bytes& bytes) {
        ASSERT_TRUE(platform::writeFileWhole(path(name), bytes));
    }

    QTemporaryDir folder;
};

QRgb inkRgb(FirmwareColor ink) {
    const auto c = cpc::displayColorOf(ink);
    return qRgb(c.red, c.green, c.blue);
}

// Three frames of 10 x 20 square pixels, 1 pixel apart on a transparent sheet, each a bar of
// another ink: read wide, three figures of 1 x 2 sprites.
QImage walkSheet() {
    QImage sheet(3 * 10 + 2, 20, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    const FirmwareColor bars[] = {FirmwareColor(6), FirmwareColor(18), FirmwareColor(2)};
    for (int k = 0; k < 3; ++k)
        for (int y = 2; y < 18; ++y)
            for (int x = 2 * k; x < 2 * k + 4; ++x)
                sheet.setPixel(k * 11 + x, y, inkRgb(bars[k]));
    return sheet;
}

// The frames go into --inks' bank, which keeps its other sprites and animations, with an
// animation of them at the durations asked.
TEST_F(PictureImportCommand, FramesBecomeAnAnimationOfTheBank) {
    save(walkSheet(), "walk.png");
    SpriteBank bank{};
    bank[1][0] = Pen(7);
    Palette inks = cpc::Default_Inks;
    inks[0] = FirmwareColor(0);
    writeFile("start.sbk", saveSpriteBank(bank, inks));
    const std::string startAnimations = "# the hero\nidle 1 1x1 loop 5\n";
    writeFile("start.sbk.anim", Bytes(startAnimations.begin(), startAnimations.end()));

    const auto result =
        run({"import-picture", "walk.png", "--inks", "start.sbk", "--bank", "out.sbk", "--frame",
             "10x20", "--spacing", "1,0", "--wide", "--first", "4", "--animation", "walk",
             "--durations", "8,4,8", "--binary", "SPRITE.BIN"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const auto out = loadSpriteBank(bytesOf("out.sbk"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->palette, inks);
    EXPECT_EQ(out->bank[1], bank[1]);
    // Frame k: sprites 4 + 2k (rows 0..15) and 5 + 2k (rows 16..19), its bar 2 wide pixels from
    // column k, rows 2..17.
    for (int k = 0; k < 3; ++k) {
        const int pen = k == 0 ? 3 : k == 1 ? 12 : 6; // the default inks' pens of those colours
        const Sprite& top = out->bank[4 + 2 * k];
        EXPECT_EQ(top[0], Pen(0));
        EXPECT_EQ(top[2 * Sprite_Columns + k], Pen(pen)) << k;
        EXPECT_EQ(top[2 * Sprite_Columns + k + 1], Pen(pen)) << k;
        EXPECT_EQ(top[2 * Sprite_Columns + k + 2], Pen(0)) << k;
        EXPECT_EQ(out->bank[5 + 2 * k][Sprite_Columns + k], Pen(pen)) << k;
        EXPECT_EQ(out->bank[5 + 2 * k][2 * Sprite_Columns + k], Pen(0)) << k;
    }
    EXPECT_FALSE(isUsed(out->bank[10]));
    const auto anim = bytesOf("out.sbk.anim");
    EXPECT_EQ(std::string(anim.begin(), anim.end()), startAnimations + "walk 4 1x2 loop 8,4,8\n");
    EXPECT_FALSE(bytesOf("SPRITE.BIN").empty());

    // Without --durations, 10/50 s a frame; without --inks, a new bank.
    ASSERT_EQ(run({"import-picture", "walk.png", "--bank", "new.sbk", "--frame", "10x20",
                   "--spacing", "1,0", "--wide", "--animation", "walk"})
                  .status,
              0);
    const auto fresh = bytesOf("new.sbk.anim");
    EXPECT_EQ(std::string(fresh.begin(), fresh.end()), "walk 1 1x2 loop 10,10,10\n");
    EXPECT_EQ(loadSpriteBank(bytesOf("new.sbk"))->palette, cpc::Default_Inks);
}

// A .anim beside --inks' bank too long to be read: what it holds is unknown, so a bank written
// over it with only the new animation would lose the rest. Refused, nothing written.
TEST_F(PictureImportCommand, AnAnimationFileNotReadWholeIsNotWrittenOver) {
    save(walkSheet(), "walk.png");
    writeFile("start.sbk", saveSpriteBank(SpriteBank{}, cpc::Default_Inks));
    std::string animations = "idle 1 1x1 loop 5\n";
    animations.resize(Animation_File_Limit + 1, '#');
    const Bytes anim(animations.begin(), animations.end());
    writeFile("start.sbk.anim", anim);
    const Bytes bank = bytesOf("start.sbk");

    const auto result =
        run({"import-picture", "walk.png", "--inks", "start.sbk", "--bank", "start.sbk", "--frame",
             "10x20", "--spacing", "1,0", "--wide", "--animation", "walk"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quillsmithery: start.sbk.anim"
                          " : le fichier n'a pas pu être lu : il dépasse 1 Mo\n");
    EXPECT_EQ(bytesOf("start.sbk"), bank);
    EXPECT_EQ(platform::readFileStart(path("start.sbk.anim"), 2 << 20), anim);
}

// A PNG's header of a picture too large to decode, its chunks all there.
Bytes hugePng() {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const Bytes& data) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(std::uint8_t(data.size() >> shift));
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        png.insert(png.end(), 4, 0); // the CRC, which the header's reader leaves alone
    };
    chunk("IHDR", {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 8, 6, 0, 0, 0}); // 20000 x 20000 RGBA
    chunk("IDAT", {0x78, 0x9C, 3, 0});
    chunk("IEND", {});
    return png;
}

// Pictures refused as prismut refuses them, and lines that cut nothing or more than the bank
// holds: one line on stderr, nothing written.
TEST_F(PictureImportCommand, RefusalsSayWhyAndWriteNothing) {
    save(walkSheet(), "walk.png");
    const Bytes whole = bytesOf("walk.png");
    writeFile("cut.png", Bytes(whole.begin(), whole.begin() + whole.size() / 2));
    writeFile("huge.png", hugePng());
    writeFile("text.png", Bytes(100, 'a'));
    QImage large(33 * 2, 16, QImage::Format_ARGB32);
    large.fill(Qt::red);
    save(large, "large.png");
    const struct {
        QStringList line;
        int status;
        QString said;
    } cases[] = {
        {{"cut.png"},
         1,
         "cut.png : image incomplète, le fichier s'arrête avant la fin de l'image."},
        {{"huge.png"},
         1,
         "huge.png : image trop grande, ses 20000 x 20000 pixels demanderaient plus de 512 Mo de "
         "mémoire."},
        {{"text.png"},
         1,
         "text.png : le fichier n'est pas une image BMP, ICO, GIF, JPEG ou PNG "
         "lisible."},
        {{"walk.png", "--frame", "33x20"},
         2,
         "walk.png : La grille ne découpe aucune image dans le dessin : la taille des images, le "
         "décalage ou l'espacement le dépassent."},
        {{"large.png", "--wide"},
         2,
         "large.png : Une figure de 5 × 1 sprites est trop grande : 4 × 4 au plus."},
        {{"walk.png", "--frame", "1x1", "--spacing", "0,19"},
         2,
         "walk.png : Les images prennent 32 sprites : depuis le sprite 100, elles ne tiennent "
         "pas jusqu'au sprite 127."},
        {{"walk.png", "--frame", "10x20", "--figure", "5x1"},
         2,
         "walk.png : Une figure de 5 × 1 sprites est trop grande : 4 × 4 au plus."},
        {{"walk.png", "--animation", "walk"}, 2, "--animation : le dessin ne donne qu'une image."},
        {{"walk.png", "--frame", "10x20", "--spacing", "1,0", "--animation", "walk", "--durations",
          "4,4"},
         2,
         "--durations : une durée de 1 à 255 pour toutes les images, ou une pour chacune des 3, "
         "pas « 4,4 »"},
        {{"walk.png", "--transparent", "red"},
         2,
         "--transparent : une couleur #RRVVBB ou none, pas « red »"},
        {{"walk.png", "--method", "dither"},
         2,
         "--method : seuils, proches, floyd, atkinson ou bayer, pas « dither »"},
        {{"walk.png", "--frame", "10"},
         2,
         "--frame : deux nombres de 1 ou plus comme « 9x17 » sont attendus, pas « 10 »"},
    };
    for (const auto& c : cases) {
        QStringList line{"import-picture"};
        line << c.line << "--bank"
             << "out.sbk"
             << "--basic"
             << "out.bas";
        if (c.said.contains("sprite 100"))
            line << "--first"
                 << "100";
        const auto result = run(line);
        EXPECT_EQ(result.status, c.status) << c.line.join(' ').toStdString();
        EXPECT_EQ(result.err, "quillsmithery: " + c.said + "\n");
        EXPECT_FALSE(QFileInfo::exists(path("out.sbk"))) << c.line.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.bas")));
    }
}

} // namespace
} // namespace quill
