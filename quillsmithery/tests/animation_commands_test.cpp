#include "platform/file_io.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/program_run.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_source.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/source_tools.h"
#include "shared/tests/zx0_routine.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// walk: sprites 1..8, two frames of a 2 x 2 figure; hop: sprites 9..11, three frames of one
// sprite, back and forth. Each pixel's pen tells its sprite, column and line apart.
class AnimationCommands : public ::testing::Test {
protected:
    void SetUp() override {
        for (int sprite = 1; sprite <= 11; ++sprite)
            for (int p = 0; p < Sprite_Pixels; ++p)
                bank[sprite][p] = Pen((sprite * 3 + p % Sprite_Columns + p / 24) % Pen::Count);
        palette[0] = FirmwareColor(26);
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, palette)));
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk.anim"), std::string_view(Anim_File)));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return platform::testing::runProgram(QUILLSMITHERY_PROGRAM, arguments, folder.path());
    }
    Bytes bytesOf(const QString& name) {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }
    Bytes frame(int first, BlockShape shape, SpriteMasks masks) const {
        return frameBytes(bank, {"f", first, shape, Playback::Loop, {1}}, 0, masks);
    }
    QColor inkOf(Pen pen) const {
        const auto color = cpc::displayColorOf(palette[pen.number()]);
        return {color.red, color.green, color.blue};
    }

    static constexpr char Anim_File[] = "walk 1 2x2 loop 8,12\nhop 9 1x1 pingpong 3,4,5\n";
    QTemporaryDir folder;
    SpriteBank bank{};
    Palette palette = cpc::Default_Inks;
};

// Each frame is one 8-byte x 32-line sprite (16-byte lines with masks); the frame tables hold
// the frames' addresses as pasmo, z80asm and sdcc place them, then the durations, and the
// counts are the frames' numbers.
TEST_F(AnimationCommands, SourcesBuildIntoFramesAndTheirTables) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    for (const SpriteMasks masks : {SpriteMasks::Without, SpriteMasks::Interleaved}) {
        const QString base = masks == SpriteMasks::Without ? "plain" : "masked";
        QStringList line{"export", "art.sbk", "--anim", "--asm", base + ".asm", "--c", base};
        if (masks == SpriteMasks::Interleaved) line << "--masked";
        const auto result = run(line);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();

        const std::size_t size = masks == SpriteMasks::Without ? 256 : 512; // a walk frame
        Bytes expected;
        for (const int first : {1, 5}) {
            const Bytes bytes = frame(first, {2, 2}, masks);
            ASSERT_EQ(bytes.size(), size);
            expected.insert(expected.end(), bytes.begin(), bytes.end());
        }
        const auto word = [&](std::size_t address) {
            expected.insert(expected.end(), {static_cast<std::uint8_t>(address & 0xFF),
                                             static_cast<std::uint8_t>(address >> 8)});
        };
        word(0);
        word(size);
        expected.insert(expected.end(), {8, 12});
        const std::size_t hop = expected.size();
        for (const int first : {9, 10, 11}) {
            const Bytes bytes = frame(first, {1, 1}, masks);
            expected.insert(expected.end(), bytes.begin(), bytes.end());
        }
        const std::size_t hopFrame = size / 4;
        for (int k = 0; k < 3; ++k)
            word(hop + k * hopFrame);
        expected.insert(expected.end(), {3, 4, 5});
        for (const cpc::ByteBlock& inks : cpc::paletteBlocks(palette))
            expected.insert(expected.end(), inks.bytes.begin(), inks.bytes.end());
        cpc::testing::expectSourcesBuildInto(folder.path(), base + ".asm", base, expected);
    }

    // The counts, as a game's code uses them.
    const auto write = [&](const QString& name, const std::string& text) {
        ASSERT_TRUE(platform::writeFileWhole(path(name), text));
    };
    write("counts.asm", "include \"plain.asm\"\n    defb plain_walk_count,plain_hop_count\n");
    const auto assembled = cpc::testing::assembled(folder.path(), "counts.asm");
    EXPECT_TRUE(assembled.failure.isEmpty()) << assembled.failure.toStdString();
    ASSERT_GE(assembled.pasmo.size(), 2u);
    EXPECT_EQ(Bytes(assembled.pasmo.end() - 2, assembled.pasmo.end()), (Bytes{2, 3}));
    EXPECT_EQ(assembled.z80asm, assembled.pasmo);
    write("counts.h", "#include \"plain.h\"\n");
    write("counts.c", "const unsigned char counts[2] = {plain_walk_count, plain_hop_count};\n");
    const auto compiled = cpc::testing::compiled(folder.path(), "counts");
    EXPECT_TRUE(compiled.failure.isEmpty()) << compiled.failure.toStdString();
    EXPECT_EQ(compiled.data, (Bytes{2, 3}));
}

// What a game's code needs to play and draw each animation, and the plain sprites, as
// constants that pasmo, z80asm and sdcc take, packed or not: walk loops on 8-byte by 32-line
// frames, hop goes back and forth on 4 by 16; the comments say the layout of a frame's bytes.
TEST_F(AnimationCommands, ConstantsSayHowToPlayAndDrawTheFrames) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    const QStringList lines[] = {
        {"--anim", "--asm", "a.asm", "--c", "a"},
        {"--anim", "--masked", "--zx0", "--asm", "z.asm", "--c", "z"},
        {"--asm", "s.asm", "--c", "s"},
    };
    for (const QStringList& line : lines) {
        const auto result = run(QStringList{"export", "art.sbk"} + line);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
    }
    const std::string names[] = {"a_walk_mode", "a_walk_width",   "a_walk_height",
                                 "a_hop_mode",  "a_hop_width",    "a_hop_height",
                                 "z_walk_mode", "z_walk_width",   "z_walk_height",
                                 "z_hop_mode",  "s_sprite_width", "s_sprite_height"};
    const Bytes values{0, 8, 32, 1, 4, 16, 0, 8, 32, 1, 4, 16};
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + name;
    const auto write = [&](const QString& name, const std::string& text) {
        ASSERT_TRUE(platform::writeFileWhole(path(name), text));
    };
    write("uses.asm",
          "include \"a.asm\"\ninclude \"z.asm\"\ninclude \"s.asm\"\n    defb " + list + "\n");
    const auto assembled = cpc::testing::assembled(folder.path(), "uses.asm");
    EXPECT_TRUE(assembled.failure.isEmpty()) << assembled.failure.toStdString();
    ASSERT_GE(assembled.pasmo.size(), values.size());
    EXPECT_EQ(Bytes(assembled.pasmo.end() - 12, assembled.pasmo.end()), values);
    EXPECT_EQ(assembled.z80asm, assembled.pasmo);
    write("uses.h", "#include \"a.h\"\n#include \"z.h\"\n#include \"s.h\"\n");
    write("uses.c", "const unsigned char uses[12] = {" + list + "};\n");
    const auto compiled = cpc::testing::compiled(folder.path(), "uses");
    EXPECT_TRUE(compiled.failure.isEmpty()) << compiled.failure.toStdString();
    EXPECT_EQ(compiled.data, values);

    const auto text = [&](const QString& name) {
        const Bytes bytes = bytesOf(name);
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_NE(text("a.asm").find("; Chaque image de walk : 32 lignes de haut en bas, chacune de 8 "
                                 "octets du mode 0 de gauche à droite.\na_walk_width: equ 8\n"),
              std::string::npos);
    EXPECT_NE(text("z.h").find("// Chaque image de hop : 16 lignes de haut en bas, chacune de 4 "
                               "octets du mode 0 de gauche à droite,\n// chaque octet précédé de "
                               "son masque (ses bits à 1 sous le stylo 0), 8 octets par ligne.\n"
                               "enum { z_hop_width = 4 };\n"),
              std::string::npos);
    EXPECT_NE(text("a.asm").find("; 0 en boucle, 1 en aller-retour (les images 0 à n-1, puis "
                                 "n-2 à 1, et de nouveau).\na_hop_mode: equ 1\n"),
              std::string::npos);
    EXPECT_NE(text("s.asm").find("; Chaque sprite : 16 lignes de haut en bas, chacune de 4 octets "
                                 "du mode 0 de gauche à droite.\ns_sprite_width: equ 4\n"),
              std::string::npos);
}

// The table read back as a BASIC game PEEKs it: after its AMSDOS header (loading at &5800),
// each animation's count, mode, width and height, then each frame's offset into the frames
// binary, where that frame's bytes lie, and its duration; a 0 ends it.
TEST_F(AnimationCommands, TableLeadsToEachFrameInTheFramesBinary) {
    for (const SpriteMasks masks : {SpriteMasks::Without, SpriteMasks::Interleaved}) {
        QStringList line{"export",     "art.sbk",      "--anim-binary",
                         "frames.bin", "--anim-table", "table.bin"};
        if (masks == SpriteMasks::Interleaved) line << "--masked";
        const auto result = run(line);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const Bytes file = bytesOf("table.bin");
        const auto header = cpc::readAmsdosHeader(file);
        ASSERT_TRUE(header);
        EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 12), "TABLE   BIN");
        EXPECT_EQ(header->loadAddress, 0x5800);
        EXPECT_EQ(header->type, cpc::Amsdos_Binary);
        ASSERT_EQ(header->length, file.size() - 128);
        const Bytes table(file.begin() + 128, file.end());
        const Bytes framesFile = bytesOf("frames.bin");
        const Bytes frames(framesFile.begin() + 128, framesFile.end());

        const struct {
            int first;
            BlockShape shape;
            std::uint8_t mode, width, height;
            Bytes durations;
        } animations[] = {{1, {2, 2}, 0, 8, 32, {8, 12}}, {9, {1, 1}, 1, 4, 16, {3, 4, 5}}};
        std::size_t at = 0;
        for (const auto& a : animations) {
            ASSERT_LT(at + 4, table.size());
            EXPECT_EQ(
                Bytes(table.begin() + at, table.begin() + at + 4),
                (Bytes{static_cast<std::uint8_t>(a.durations.size()), a.mode, a.width, a.height}));
            at += 4;
            for (std::size_t k = 0; k < a.durations.size(); ++k, at += 3) {
                ASSERT_LT(at + 2, table.size());
                const std::size_t offset = table[at] | table[at + 1] << 8;
                EXPECT_EQ(table[at + 2], a.durations[k]);
                const Bytes expected =
                    frame(a.first + static_cast<int>(k) * a.shape.sprites(), a.shape, masks);
                ASSERT_LE(offset + expected.size(), frames.size());
                EXPECT_EQ(Bytes(frames.begin() + offset, frames.begin() + offset + expected.size()),
                          expected)
                    << k;
            }
        }
        EXPECT_EQ(Bytes(table.begin() + at, table.end()), Bytes{0});
    }

    // A name the CPC cannot take gets the usual one; frames that cannot lie under HIMEM have no
    // table either.
    ASSERT_EQ(run({"export", "art.sbk", "--anim-table", "the table.bin"}).status, 0);
    const Bytes named = bytesOf("the table.bin");
    ASSERT_GE(named.size(), 128u);
    EXPECT_EQ(std::string(named.begin() + 1, named.begin() + 12), "ANIMTAB BIN");
    ASSERT_TRUE(platform::writeFileWhole(path("art.sbk.anim"),
                                         std::string_view("big 1 4x4 loop 1,1,1,1,1,1,1\n"
                                                          "again 1 4x4 loop 1,1,1,1,1,1,1\n")));
    const auto result = run({"export", "art.sbk", "--masked", "--anim-table", "big.bin"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.contains("big.bin : les images des animations ne tiennent pas"))
        << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("big.bin")));
}

// The GIF read back by Qt's decoder: the round there and back, each frame for its duration in
// 1/100 s, for ever, each Mode 0 pixel two wide in its ink's colour.
TEST_F(AnimationCommands, GifPlaysTheFramesAsTheCpcShowsThem) {
    const struct {
        QStringList options;
        int zoom;
        int first;
        std::vector<int> frames; // sprites shown, in turn
        std::vector<int> delays; // in ms
    } cases[] = {
        {{}, 2, 1, {1, 5}, {160, 240}},
        {{"--animation", "HOP", "--zoom", "1"}, 1, 9, {9, 10, 11, 10}, {60, 80, 100, 80}},
    };
    for (const auto& c : cases) {
        const auto result = run(QStringList{"export", "art.sbk", "--gif", "out.gif"} + c.options);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const Bytes gif = bytesOf("out.gif");
        QByteArray data(reinterpret_cast<const char*>(gif.data()), static_cast<int>(gif.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer, "gif");
        ASSERT_TRUE(reader.supportsAnimation());
        const bool figure = c.first == 1;
        const int width = (figure ? 16 : 8) * 2 * c.zoom;
        const int height = (figure ? 32 : 16) * c.zoom;
        std::vector<int> delays;
        for (const int first : c.frames) {
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            ASSERT_EQ(image.size(), QSize(width, height));
            delays.push_back(reader.nextImageDelay());
            const auto pens = framePens(
                bank, {"f", first, figure ? BlockShape{2, 2} : BlockShape{}, Playback::Loop, {1}},
                0);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const Pen pen = pens[(y / c.zoom) * (width / 2 / c.zoom) + x / 2 / c.zoom];
                    ASSERT_EQ(image.pixelColor(x, y), inkOf(pen)) << first << " " << x << "," << y;
                }
        }
        EXPECT_FALSE(reader.canRead()); // no more frames
        EXPECT_EQ(delays, c.delays);
        EXPECT_EQ(reader.loopCount(), -1); // for ever
    }
}

TEST_F(AnimationCommands, StripShowsTheFramesSideBySide) {
    ASSERT_EQ(run({"export", "art.sbk", "--strip", "strip.png", "--zoom", "3"}).status, 0);
    const QImage strip(path("strip.png"));
    ASSERT_EQ(strip.size(), QSize(2 * 16 * 2 * 3, 32 * 3));
    for (int f = 0; f < 2; ++f) {
        const auto pens = framePens(bank, {"walk", 1, {2, 2}, Playback::Loop, {8, 12}}, f);
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < 96; ++x)
                ASSERT_EQ(strip.pixelColor(f * 96 + x, y), inkOf(pens[(y / 3) * 16 + x / 6]));
    }
}

// The frames' binary packed keeps its header at the packed length and unpacks on a Z80 into the
// raw binary's frames.
TEST_F(AnimationCommands, PackedAnimationBinaryUnpacksOnAZ80) {
    if (!cpc::testing::haveSourceTools()) GTEST_SKIP() << "pasmo, z80asm or sdcc is missing";
    ASSERT_EQ(run({"export", "art.sbk", "--anim-binary", "raw.bin", "--masked"}).status, 0);
    ASSERT_EQ(run({"export", "art.sbk", "--anim-binary", "packed.bin", "--masked", "--zx0",
                   "--decoder", "unpack.asm"})
                  .status,
              0);
    cpc::testing::expectPackedBinary(folder.path(), "packed.bin", "raw.bin", "unpack.asm");
}

// A bank's outputs are the same bytes with an animation file beside it or without, when no
// animation is asked for; and the binary of the frames loads at &6000 under its own name.
TEST_F(AnimationCommands, AnimationsChangeNoOtherOutput) {
    const QStringList outputs{"--basic", "a.bas", "--binary", "a.bin", "--asm", "a.asm"};
    ASSERT_EQ(run(QStringList{"export", "art.sbk"} + outputs).status, 0);
    ASSERT_EQ(run({"export", "art.sbk", "--anim-binary", "hero.bin", "--masked"}).status, 0);
    QFile::remove(path("art.sbk.anim"));
    for (const QString name : {"a.bas", "a.bin", "a.asm"})
        QFile::rename(path(name), path("with-" + name));
    ASSERT_EQ(run(QStringList{"export", "art.sbk"} + outputs).status, 0);
    for (const QString name : {"a.bas", "a.bin", "a.asm"})
        EXPECT_EQ(bytesOf(name), bytesOf("with-" + name)) << name.toStdString();

    const Bytes binary = bytesOf("hero.bin");
    ASSERT_EQ(binary.size(), 128u + 2 * 512 + 3 * 128);
    EXPECT_EQ(std::string(binary.begin() + 1, binary.begin() + 12), "HERO    BIN");
    EXPECT_EQ(binary[21] | binary[22] << 8, 0x6000);
    const Bytes last = frame(11, {1, 1}, SpriteMasks::Interleaved);
    EXPECT_EQ(Bytes(binary.end() - 128, binary.end()), last);
}

// The system's reason for a failed write is the program's language too.
TEST_F(AnimationCommands, AFailedWriteSaysWhyInFrench) {
    const auto result = run({"export", "art.sbk", "--gif", "none/out.gif"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "quillsmithery: none/out.gif n'a pas été écrit : Aucun fichier ou dossier "
              "de ce nom\n");
}

// A broken line is passed over with its reason and the rest exported; with no animation left,
// or none of the name asked for, nothing is written.
TEST_F(AnimationCommands, BrokenAnimationFilesAreSaidAndSkipped) {
    ASSERT_TRUE(
        platform::writeFileWhole(path("art.sbk.anim"), std::string_view("walk 1 2x2 loop 8,12\n"
                                                                        "run 126 2x2 loop 4\n")));
    auto result = run({"export", "art.sbk", "--gif", "out.gif"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "quillsmithery: " + path("art.sbk.anim").replace(folder.path() + "/", "") +
                  " : ligne 2 : la dernière image dépasse le sprite 127\n");
    EXPECT_FALSE(bytesOf("out.gif").empty());
    QFile::remove(path("out.gif"));

    const struct {
        const char* file; // nothing: no animation file
        QStringList options;
        int status;
        const char* message;
    } cases[] = {
        {nullptr, {"--anim", "--asm", "out.asm"}, 1, "aucune animation à exporter"},
        {"# nothing yet\n", {"--gif", "out.gif"}, 1, "aucune animation à exporter"},
        {"bad 0 1x1 loop 1\n", {"--strip", "out.png"}, 1, "ligne 1 : le premier sprite"},
        {Anim_File, {"--gif", "out.gif", "--animation", "fly"}, 1, "« fly »"},
        {Anim_File, {"--gif", "out.gif", "--zoom", "5"}, 2, "--zoom"},
    };
    for (const auto& c : cases) {
        QFile::remove(path("art.sbk.anim"));
        if (c.file) {
            ASSERT_TRUE(platform::writeFileWhole(path("art.sbk.anim"), std::string_view(c.file)));
        }
        result = run(QStringList{"export", "art.sbk"} + c.options);
        EXPECT_EQ(result.status, c.status) << c.options.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        for (const char* output : {"out.asm", "out.gif", "out.png"})
            EXPECT_TRUE(bytesOf(output).empty()) << output;
    }
}

// The animation file beside the bank is an input of every export, as the bank is, and the one
// beside the bank import-png writes goes with that bank: no output replaces either, under any
// of their names. Each line is refused with status 2 before anything is written.
TEST_F(AnimationCommands, NoOutputReplacesTheAnimationFileBesideABank) {
    ASSERT_EQ(run({"export", "art.sbk", "--png", "sheet.png"}).status, 0);
    ASSERT_TRUE(platform::writeFileWhole(path("out.sbk.anim"), std::string_view("# mine\n")));
    ASSERT_TRUE(QFile::link("art.sbk.anim", path("link.anim")));
    ASSERT_EQ(::link(QFile::encodeName(path("art.sbk.anim")).constData(),
                     QFile::encodeName(path("hard.anim")).constData()),
              0);
    const QStringList entries = platform::testing::folderEntries(folder.path());
    const QStringList cases[] = {
        {"export", "art.sbk", "--gif", "art.sbk.anim"},
        {"export", "art.sbk", "--strip", "./art.sbk.anim"},
        {"export", "art.sbk", "--anim", "--asm", "art.sbk.anim"},
        {"export", "art.sbk", "--anim-binary", "./art.sbk.anim"},
        {"export", "art.sbk", "--basic", "link.anim"},
        {"export", "art.sbk", "--binary", "hard.anim"},
        {"export", "./art.sbk", "--png", "art.sbk.anim"},
        {"import-png", "sheet.png", "--bank", "out.sbk", "--basic", "out.sbk.anim"},
        {"import-png", "sheet.png", "--png", "./out.sbk.anim", "--bank", "out.sbk"},
    };
    for (const QStringList& line : cases) {
        const auto result = run(line);
        const std::string said = line.join(' ').toStdString() + ": " + result.err.toStdString();
        EXPECT_EQ(result.status, 2) << said;
        EXPECT_TRUE(result.err.contains("désignent le même fichier")) << said;
        EXPECT_EQ(result.err.count('\n'), 1) << said;
        EXPECT_EQ(bytesOf("art.sbk.anim"), Bytes(Anim_File, Anim_File + sizeof Anim_File - 1));
        EXPECT_EQ(bytesOf("out.sbk.anim"), Bytes({'#', ' ', 'm', 'i', 'n', 'e', '\n'}));
        EXPECT_EQ(platform::testing::folderEntries(folder.path()), entries) << said;
    }
    // Without the bank it belongs to, a file of that name is any other.
    EXPECT_EQ(run({"import-png", "sheet.png", "--basic", "out.sbk.anim"}).status, 0);
}

} // namespace
} // namespace quill
