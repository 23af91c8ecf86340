#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/plus_sprites.h"
#include "shared/tests/source_tools.h"
#include "shared/tests/z80_machine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sprites 1..40 whose pens tell the sprite and the pixel apart, in inks of their own.
class PlusSpriteCommands : public ::testing::Test {
protected:
    void SetUp() override {
        for (int sprite = 1; sprite <= 40; ++sprite)
            for (int p = 0; p < Sprite_Pixels; ++p)
                bank[sprite][p] = Pen((sprite * 7 + p % 11 + p / 19) % Pen::Count);
        palette[1] = FirmwareColor(3);
        palette[15] = FirmwareColor(24);
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, palette)));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    void writeAnimations(std::string_view text) {
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk.anim"), text));
    }
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return platform::testing::runProgram(
            QUILLSMITHERY_PROGRAM, QStringList{"export", "art.sbk"} + arguments, folder.path());
    }
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    SpriteBank bank{};
    Palette palette = cpc::Default_Inks;
};

// Without --animation the first animation's frames, else sprite 1 alone when the bank has none;
// --animation names another in any case. The file's header names it as it is called.
TEST_F(PlusSpriteCommands, BinaryHoldsTheFramesChosen) {
    const Animation walk{"walk", 1, {3, 2}, Playback::Loop, {8, 12}};
    const Animation hop{"hop", 13, {1, 1}, Playback::BackAndForth, {3, 4, 5}};
    const struct {
        const char* animations; // nullptr: no file beside the bank
        QStringList line;
        std::vector<Figure> frames;
    } cases[] = {
        {nullptr, {}, {Figure(1)}},
        {"", {}, {Figure(1)}},
        {"walk 1 3x2 loop 8,12\nhop 13 1x1 pingpong 3,4,5\n", {}, animationFigures(walk)},
        {"walk 1 3x2 loop 8,12\nhop 13 1x1 pingpong 3,4,5\n",
         {"--animation", "HOP"},
         animationFigures(hop)},
    };
    for (const auto& c : cases) {
        QFile::remove(path("art.sbk.anim"));
        if (c.animations) writeAnimations(c.animations);
        const auto result = run(QStringList{"--plus-sprites", "hero.bin"} + c.line);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(bytesOf("hero.bin"),
                  plusSpriteFile(bank, palette, c.frames, *cpc::disc::amsdosName("HERO.BIN")))
            << c.line.join(' ').toStdString();
    }
}

// The sources hold each frame's hardware sprites, the frames' addresses, the sprites' places and
// the colours as the ASIC's words, low byte first, as pasmo, z80asm and sdcc build them; packed
// with --zx0, the colours stay as they are.
TEST_F(PlusSpriteCommands, SourcesBuildIntoTheFramesPlacesAndColours) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    writeAnimations("walk 5 4x2 pingpong 8,12\n");
    const auto result = run({"--plus", "--asm", "hero.asm", "--c", "hero"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();

    const Animation walk{"walk", 5, {4, 2}, Playback::BackAndForth, {8, 12}};
    Bytes expected;
    for (const Figure& frame : animationFigures(walk)) {
        const Bytes bytes = plusSpriteBytes(bank, frame);
        ASSERT_EQ(bytes.size(), 4u * 256);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    expected.insert(expected.end(), {0x00, 0x00, 0x00, 0x04}); // the frames at 0 and &400
    expected.insert(expected.end(), {0, 0, 16, 0, 0, 16, 16, 16});
    for (const cpc::PlusColor color : plusSpriteColors(palette))
        expected.insert(expected.end(),
                        {std::uint8_t(color.word() & 0xFF), std::uint8_t(color.word() >> 8)});
    // Pen 1's red (&060) first, pen 15's bright yellow (&FF0) last.
    EXPECT_EQ(Bytes(expected.end() - 30, expected.end() - 28), (Bytes{0x60, 0x00}));
    EXPECT_EQ(Bytes(expected.end() - 2, expected.end()), (Bytes{0xF0, 0x0F}));
    cpc::testing::expectSourcesBuildInto(folder.path(), "hero.asm", "hero", expected);

    const Bytes text = bytesOf("hero.asm");
    const std::string source(text.begin(), text.end());
    for (const char* line : {"hero_plus_frame_count: equ 2\n", "hero_plus_sprite_count: equ 4\n",
                             "hero_plus_across: equ 2\n", "hero_plus_down: equ 2\n",
                             "hero_plus_magnification: equ 13\n"})
        EXPECT_NE(source.find(line), std::string::npos) << line;

    ASSERT_EQ(run({"--plus", "--zx0", "--asm", "packed.asm"}).status, 0);
    const Bytes packed = bytesOf("packed.asm");
    const std::string packedSource(packed.begin(), packed.end());
    EXPECT_NE(packedSource.find("packed_plus_colors:\n    defw 00060h,"), std::string::npos);
    EXPECT_NE(packedSource.find("packed_zx0:"), std::string::npos);
}

// The guide's routine that shows a figure on a CPC Plus assembles with pasmo and z80asm against
// the source --plus writes; run on a Z80 whose ports lead nowhere (the ASIC's page as plain
// memory, as it is while paged in), it leaves frame 0's sprites at &4000, the colours at &6422,
// and each sprite's place (X 256 + 4 x, Y 100 + y) and magnification at &6000 + 8 n.
TEST_F(PlusSpriteCommands, GuidesRoutineFillsTheAsicsPage) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    writeAnimations("walk 5 3x2 loop 8,12\n");
    ASSERT_EQ(run({"--plus", "--asm", "heros.asm"}).status, 0);
    QFile page(":/guide/cpc.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const qsizetype start = html.indexOf("<pre>", html.indexOf("id=\"plus\""));
    const qsizetype end = html.indexOf("</pre>", start);
    ASSERT_TRUE(start >= 0 && end > start);
    QString example = html.mid(start + 5, end - start - 5);
    example.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    ASSERT_TRUE(platform::writeFileWhole(path("montre.asm"), example.toStdString()));
    const auto assembled = cpc::testing::assembled(folder.path(), "montre.asm");
    ASSERT_TRUE(assembled.failure.isEmpty()) << assembled.failure.toStdString();
    EXPECT_EQ(assembled.z80asm, assembled.pasmo);

    cpc::testing::Z80Machine z80;
    z80.load(0x8000, assembled.pasmo);
    const auto ran = z80.call(0x8000, {}, 1'000'000);
    ASSERT_TRUE(ran.returned);
    EXPECT_TRUE(ran.keptIndexAndAlternates);
    const Bytes frame = plusSpriteBytes(bank, Figure(5, {3, 2}));
    EXPECT_EQ(Bytes(z80.memory.begin() + 0x4000, z80.memory.begin() + 0x4000 + 4 * 256), frame);
    Bytes colors;
    for (const cpc::PlusColor color : plusSpriteColors(palette)) {
        const auto bytes = color.bytes();
        colors.insert(colors.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(Bytes(z80.memory.begin() + 0x6422, z80.memory.begin() + 0x6422 + 30), colors);
    const int places[][2] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
    for (int k = 0; k < 4; ++k) {
        const int x = 256 + 4 * places[k][0], y = 100 + places[k][1];
        const auto entry = z80.memory.begin() + 0x6000 + 8 * k;
        EXPECT_EQ(Bytes(entry, entry + 5),
                  (Bytes{std::uint8_t(x & 0xFF), std::uint8_t(x >> 8), std::uint8_t(y), 0, 0x0D}))
            << "sprite " << k;
    }
}

// An animation the file does not have, frames past HIMEM and options that cannot go with the
// hardware sprites' sources: refused with the reason, nothing written.
TEST_F(PlusSpriteCommands, RefusalsWriteNothing) {
    std::string durations = "1";
    for (int frame = 1; frame < 40; ++frame)
        durations += ",1";
    writeAnimations("walk 1 2x1 loop 8,12\nlong 1 1x1 loop " + durations + "\n");
    const struct {
        QStringList line;
        int status;
        QString message;
    } cases[] = {
        {{"--plus-sprites", "p.bin", "--animation", "run"},
         1,
         "--animation : aucune animation « run » dans le fichier des animations."},
        {{"--plus-sprites", "p.bin", "--basic", "b.bas", "--animation", "long"},
         1,
         "p.bin : les sprites matériels ne tiennent pas en mémoire de &8000 à &A67B (9851 octets "
         "au plus)."},
        {{"--plus", "--masked", "--asm", "p.asm"},
         2,
         "--plus et --masked ne vont pas ensemble : les sources donnent les sprites matériels, "
         "sans masque (le stylo 0 y est transparent)."},
        {{"--plus", "--anim", "--c", "p"},
         2,
         "--plus et --anim ne vont pas ensemble : les sources donnent les sprites matériels, "
         "sans masque (le stylo 0 y est transparent)."},
    };
    const QStringList before = files();
    for (const auto& c : cases) {
        const auto result = run(c.line);
        EXPECT_EQ(result.status, c.status) << c.line.join(' ').toStdString();
        EXPECT_EQ(result.err, "quillsmithery: " + c.message + "\n");
        EXPECT_EQ(files(), before) << c.line.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("p.bin")));
    EXPECT_FALSE(QFile::exists(path("p.asm")));
}

} // namespace
} // namespace quill
