#include "platform/file_io.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/program_run.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_source.h"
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
