#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/tests/memory_device.h"
#include "platform/tests/program_run.h"
#include "platform/tests/same_file_lines.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_binary.h"
#include "shared/model/mode0_codec.h"
#include "shared/tests/source_tools.h"
#include "shared/tests/zx0_routine.h"
#include "shared/ui/palette_window.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace quill::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::testing::runProgram;

class CommandLine : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        SpriteBank bank{};
        bank[1][0] = Pen(3);
        bank[7][127] = Pen(15);
        Palette palette = cpc::Default_Inks;
        palette[0] = FirmwareColor(26);
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, palette)));
    }
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return runProgram(QUILLSMITHERY_PROGRAM, arguments, folder.path());
    }
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }
};

// The command line writes the same bytes as the window's exports of the same bank.
TEST_F(CommandLine, ExportsWhatTheWindowExports) {
    const auto result = run({"export", "art.sbk", "--basic", "cli.bas", "--binary", "cli.bin",
                             "--palette", "cli-ink.bas", "--dsk", "cli.dsk"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();

    desktop.fileAnswers = {path("art.sbk"), path("win.bas"), path("win.bin"), path("win.dsk")};
    trigger("m02");
    trigger("m05");
    trigger("m08");
    trigger("m09");
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    auto* palette = window.findChild<cpc::ui::PaletteWindow*>("Form1");
    desktop.fileAnswers = {path("win-ink.bas")};
    QTest::mouseClick(palette->findChild<QPushButton*>("Command4"), Qt::LeftButton);

    for (const auto& [cli, win] : {std::pair{"cli.bas", "win.bas"},
                                   {"cli.bin", "win.bin"},
                                   {"cli-ink.bas", "win-ink.bas"},
                                   {"cli.dsk", "win.dsk"}}) {
        EXPECT_FALSE(bytesOf(cli).empty()) << cli;
        EXPECT_EQ(bytesOf(cli), bytesOf(win)) << cli;
    }
}

// The bank's 127 sprites packed: SPRITE.BIN keeps its header with the packed length and
// unpacks on a Z80 into the raw file's sprites.
TEST_F(CommandLine, PackedBankUnpacksOnAZ80) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    // Every sprite drawn: diagonal stripes of a pen of its own, some rows alike.
    SpriteBank bank{};
    for (int s = 1; s <= Last_Editable_Sprite; ++s)
        for (int p = 0; p < Sprite_Pixels; ++p)
            bank[s][p] = Pen((p / Sprite_Columns + p % Sprite_Columns) % 4 == 0 ? s % 16 : 1);
    ASSERT_TRUE(
        platform::writeFileWhole(path("full.sbk"), saveSpriteBank(bank, cpc::Default_Inks)));
    ASSERT_EQ(run({"export", "full.sbk", "--binary", "raw.bin"}).status, 0);
    ASSERT_EQ(bytesOf("raw.bin").size(), 128u + 128 * 64);
    const auto result =
        run({"export", "full.sbk", "--zx0", "--binary", "packed.bin", "--decoder", "unpack.asm"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    cpc::testing::expectPackedBinary(folder.path(), "packed.bin", "raw.bin", "unpack.asm");
}

// With "Compressé (ZX0)" checked, the window's SPRITE.BIN, sources and unpacking routine are
// the bytes --zx0 and --decoder write.
TEST_F(CommandLine, WindowPacksAsTheCommandLineDoes) {
    ASSERT_EQ(run({"export", "art.sbk", "--zx0", "--binary", "cli.bin", "--asm", "cli.asm",
                   "--decoder", "cli-unpack.asm"})
                  .status,
              0);
    desktop.fileAnswers = {path("art.sbk")};
    trigger("m02");
    trigger("zx0");
    desktop.fileAnswers = {path("win.bin"), path("win.asm"), path("win-unpack.asm")};
    desktop.yesNoAnswers = {false};
    trigger("m08");
    trigger("exportSource");
    trigger("exportDecoder");
    for (const auto& [cli, win] :
         {std::pair{"cli.bin", "win.bin"}, {"cli-unpack.asm", "win-unpack.asm"}}) {
        EXPECT_FALSE(bytesOf(cli).empty()) << cli;
        EXPECT_EQ(bytesOf(cli), bytesOf(win)) << cli;
    }
    // The same blocks under each file's own name.
    const Bytes cli = bytesOf("cli.asm"), win = bytesOf("win.asm");
    EXPECT_EQ(QString::fromLatin1(cli).replace("cli_", "x_"),
              QString::fromLatin1(win).replace("win_", "x_"));
    EXPECT_TRUE(QString::fromLatin1(win).startsWith("win_zx0:\n"));
}

// "Importer SPRITE.BIN" takes a packed file as the raw one; bytes that are neither are refused
// with a message, the bank kept.
TEST_F(CommandLine, ImportTakesAPackedSpriteBinary) {
    ASSERT_EQ(run({"export", "art.sbk", "--zx0", "--binary", "packed.bin"}).status, 0);
    Bytes broken = bytesOf("packed.bin");
    broken.pop_back(); // the end marker cut: the stream no longer ends
    ASSERT_TRUE(platform::writeFileWhole(path("broken.bin"), broken));
    ASSERT_TRUE(platform::writeFileWhole(path("odd.bin"), Bytes(65, 0x11)));
    desktop.fileAnswers = {path("art.sbk")};
    trigger("m02");
    const SpriteBank bank = window.model().spriteBank();

    desktop.yesNoAnswers = {true};
    desktop.fileAnswers = {path("packed.bin")};
    trigger("m10");
    EXPECT_TRUE(desktop.messages.empty());
    for (int s = 0; s < Bank_Slots; ++s)
        EXPECT_EQ(window.model().sprite(s), s == 1 ? bank[1] : s == 2 ? bank[7] : Sprite{}) << s;

    for (const char* refused : {"broken.bin", "odd.bin"}) {
        const SpriteBank before = window.model().spriteBank();
        desktop.messages.clear();
        desktop.yesNoAnswers = {true};
        desktop.fileAnswers = {path(refused)};
        trigger("m10");
        ASSERT_EQ(desktop.messages.size(), 1u) << refused;
        EXPECT_TRUE(desktop.messages[0].text.contains("ZX0")) << refused;
        EXPECT_EQ(window.model().spriteBank(), before) << refused;
    }
}

// With --disc-name, a loose binary's AMSDOS header names the file it is in, or SPRITE.BIN when
// the CPC cannot take that name; without it, the header stays SPRITE.BIN's.
TEST_F(CommandLine, LooseBinarysHeaderNamesItsFile) {
    const struct {
        QStringList names;
        const char* file;
        std::string header;
    } cases[] = {{{"--disc-name", "HERO"}, "hero.bin", "HERO    BIN"},
                 {{"--disc-name", "HERO"}, "toutes-les-images.bin", "SPRITE  BIN"},
                 {{}, "hero.bin", "SPRITE  BIN"}};
    for (const auto& c : cases) {
        const auto result = run(QStringList{"export", "art.sbk", "--binary", c.file} + c.names);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        const Bytes binary = bytesOf(c.file);
        ASSERT_GE(binary.size(), 128u) << c.file;
        EXPECT_EQ(std::string(binary.begin() + 1, binary.begin() + 12), c.header) << c.file;
    }
}

// pasmo and z80asm assemble the export into SPRITE.BIN's data (without its final empty sprite)
// and the palette's two blocks, then the sprites' addresses; sdcc compiles the C into the same
// bytes. With --masked, each sprite byte comes after its mask, whose bits are set for the pen-0
// pixels.
TEST_F(CommandLine, SourcesBuildIntoTheBinarysBytes) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    ASSERT_EQ(
        run({"export", "art.sbk", "--binary", "SPRITE.BIN", "--asm", "plain.asm", "--c", "plain"})
            .status,
        0);
    ASSERT_EQ(run({"export", "art.sbk", "--masked", "--asm", "masked.asm", "--c", "masked"}).status,
              0);

    const Bytes file = bytesOf("SPRITE.BIN");
    ASSERT_EQ(file.size(), 128u + 3 * Sprite_Bytes); // sprites 1 and 7, then the empty one
    const Bytes sprites(file.begin() + 128, file.end() - Sprite_Bytes);
    Bytes inks;
    Palette palette = cpc::Default_Inks;
    palette[0] = FirmwareColor(26);
    for (const FirmwareColor ink : palette)
        inks.push_back(static_cast<std::uint8_t>(ink.number()));
    for (const FirmwareColor ink : palette)
        inks.push_back(cpc::gateArrayColorOf(ink).number);
    EXPECT_EQ(inks[16], 0x4B); // bright white
    Bytes plain = sprites;
    plain.insert(plain.end(), inks.begin(), inks.end());
    Bytes masked;
    for (const std::uint8_t byte : sprites) {
        const cpc::PenPair pair = cpc::decodeMode0(byte);
        masked.push_back(static_cast<std::uint8_t>((pair.left == Pen(0) ? 0xAA : 0) |
                                                   (pair.right == Pen(0) ? 0x55 : 0)));
        masked.push_back(byte);
    }
    masked.insert(masked.end(), inks.begin(), inks.end());
    // Then the table of the sprites' addresses, in SPRITE.BIN's order: sprite 7 after sprite 1.
    plain.insert(plain.end(), {0x00, 0x00, 0x40, 0x00});
    masked.insert(masked.end(), {0x00, 0x00, 0x80, 0x00});
    EXPECT_EQ(masked[0], 0x55); // sprite 1's first byte: pen 3 on the left, pen 0 on the right

    cpc::testing::expectSourcesBuildInto(folder.path(), "plain.asm", "plain", plain);
    cpc::testing::expectSourcesBuildInto(folder.path(), "masked.asm", "masked", masked);
}

// The guide's example of drawing a masked sprite from C compiles with sdcc against the header
// that --c writes, as the guide calls it.
TEST_F(CommandLine, GuidesMaskedSpriteExampleCompiles) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    ASSERT_EQ(run({"export", "art.sbk", "--masked", "--c", "jeu"}).status, 0);
    QFile page(":/guide/fichiers.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const qsizetype start = html.indexOf("<pre>");
    const qsizetype end = html.indexOf("</pre>");
    ASSERT_TRUE(start >= 0 && end > start);
    QString example = html.mid(start + 5, end - start - 5);
    example.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    ASSERT_TRUE(html.contains("dessine(jeu_sprite_1, (unsigned char *)0xC000 + 0x50 * 3 + 10);"));
    ASSERT_TRUE(platform::writeFileWhole(
        path("dessin.c"),
        ("#include \"jeu.h\"\n" + example +
         "void main(void) { dessine(jeu_sprite_1, (unsigned char *)0xC000 + 0x50 * 3 + 10); }\n")
            .toStdString()));
    const auto failure = cpc::testing::runTool(folder.path(), "sdcc", {"-mz80", "-c", "dessin.c"});
    EXPECT_FALSE(failure) << failure->toStdString();
}

TEST_F(CommandLine, BadInputGetsItsStatusAndMessageAndWritesNothing) {
    ASSERT_TRUE(platform::writeFileWhole(path("bad.sbk"), Bytes(100, 1)));
    const struct {
        QStringList arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"export", "bad.sbk", "--basic", "out.bas"}, 1, "format de banque"},
        {{"export", "missing.sbk", "--basic", "out.bas"}, 2, "introuvable"},
        {{"export", "art.sbk", "--basic", "out.bas", "--colour"}, 2, "colour"},
        {{"export", "art.sbk"}, 2, "--basic"},
        {{"import", "art.sbk"}, 2, "import"},
        {{"export", "art.sbk", "--basic", "no-such-folder/out.bas"}, 1, "out.bas"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith("quillsmithery: ")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(bytesOf("out.bas").empty());
    }
}

// Only a file named alone opens the window: a command's name stays a command, though a file is
// named so, and a word that names no file stays an unknown command.
TEST_F(CommandLine, OneWordThatIsNoBankStaysTheCommandLines) {
    ASSERT_TRUE(platform::writeFileWhole(path("export"), Bytes(10, 0)));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const struct {
        const char* word;
        const char* message;
    } cases[] = {
        {"export", "un seul fichier est attendu"},
        {"missing.sbk", "commande inconnue : missing.sbk"},
        {"folder", "commande inconnue : folder"},
    };
    for (const auto& c : cases) {
        const auto result = run({c.word});
        EXPECT_EQ(result.status, 2) << c.word;
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    }
}

TEST_F(CommandLine, RefusesAnOutputOntoTheBankOrOntoAnotherOutput) {
    platform::testing::expectOutputsOntoOneFileRefused(
        QUILLSMITHERY_PROGRAM, folder.path(), {"export", "art.sbk"},
        {"--basic", "--binary", "--palette", "--dsk"});
    // A device takes both outputs whole, one after the other.
    QTemporaryDir devices;
    const QString null = platform::testing::memoryDevice(devices, "null", 3);
    const auto result = run({"export", "art.sbk", "--basic", null, "--binary", null});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
}

TEST_F(CommandLine, HelpListsEveryCommandAndOption) {
    const auto general = run({"--help"});
    EXPECT_EQ(general.status, 0);
    EXPECT_TRUE(general.out.contains("export BANQUE.sbk"));
    const auto exportHelp = run({"export", "--help"});
    EXPECT_EQ(exportHelp.status, 0);
    for (const char* option : {"--basic", "--binary", "--palette", "--dsk", "--verbose"})
        EXPECT_TRUE(exportHelp.out.contains(option)) << option;
    EXPECT_EQ(run({"--version"}).out.trimmed(), "quillsmithery 1.1");
    const auto verbose = run({"export", "art.sbk", "--binary", "v.bin", "--verbose"});
    EXPECT_TRUE(verbose.out.contains("v.bin")) << verbose.out.toStdString();
}

} // namespace
} // namespace quill::ui
