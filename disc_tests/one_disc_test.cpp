#include "cpm_tools.h"
#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/amsdos_header.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::testing::runProgram;

using cpc::testing::cpmListing;

// The inputs of the four programs in one folder: a sprite sheet, a palette, a symbol set and a
// picture with prismut's screen header.
class OneDisc : public ::testing::Test {
protected:
    void SetUp() override {
        QImage sheet(8, 16, QImage::Format_RGB32);
        sheet.fill(qRgb(0, 0, 0));
        for (int y = 0; y < 16; ++y)
            sheet.setPixel(y % 8, y, qRgb(255, 255, 255));
        ASSERT_TRUE(sheet.save(path("sheet.png")));
        ASSERT_TRUE(platform::writeFileWhole(
            path("inks.col"), Bytes{0, 13, 26, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
        ASSERT_TRUE(platform::writeFileWhole(path("font.rlm"), Bytes(14272, 0xFE)));
        const auto header =
            cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0, 0x4000});
        ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), header));
        QImage picture(160, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 160; ++x)
                picture.setPixel(x, y, x < 80 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        ASSERT_TRUE(picture.save(path("title.png")));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    platform::testing::ProgramRun run(const char* program, const QStringList& arguments) {
        return runProgram(program, arguments, folder.path());
    }
    Bytes bytesOf(const QString& name) const {
        return platform::readFileStart(path(name), 1 << 20).value_or(Bytes{});
    }
    Bytes onDisc(const QString& image, const std::string& name) {
        return cpc::testing::cpmRecords(path(image), name, path("copied"));
    }
    // The four command lines onto `image`, each with `extra` options.
    void writeAll(const QString& image, const QStringList& extra = {}) {
        const std::vector<std::pair<const char*, QStringList>> lines{
            {QUILLSMITHERY_PROGRAM,
             {"import-png", "sheet.png", "--basic", "sprites.bas", "--binary", "sprite.bin",
              "--palette", "sprpal.bas"}},
            {HUEFOLD_PROGRAM, {"export", "inks.col", "--basic", "palette.bas"}},
            {RUNELOOM_PROGRAM, {"export", "font.rlm", "--basic", "symbols.bas"}},
            {PRISMUT_PROGRAM,
             {"convert", "title.png", "--screen", "screen.bin", "--palette", "scrpal.bas"}},
        };
        for (const auto& [program, arguments] : lines) {
            const auto result = run(program, arguments + QStringList{"--dsk", image} + extra);
            ASSERT_EQ(result.status, 0) << program << ": " << result.err.toStdString();
        }
    }

    QTemporaryDir folder;
};

TEST_F(OneDisc, FourProgramsShareOneDiscWithTheirDefaultNames) {
    writeAll("game.dsk");
    const std::string listing = cpmListing(path("game.dsk"));
    for (const char* name : {"sprite.bin", "sprites.bas", "sprpal.bas", "palette.bas",
                             "symbols.bas", "screen.bin", "scrpal.bas", "loader.bas"})
        EXPECT_NE(listing.find(name), std::string::npos) << name << " in\n" << listing;
    // Each file holds what its program writes as a loose file.
    for (const char* name :
         {"sprites.bas", "sprpal.bas", "palette.bas", "symbols.bas", "scrpal.bas"})
        EXPECT_EQ(cpc::disc::asciiText(onDisc("game.dsk", name)),
                  cpc::disc::asciiText(bytesOf(name)))
            << name;
    for (const char* name : {"sprite.bin", "screen.bin"})
        EXPECT_EQ(cpc::disc::fileData(onDisc("game.dsk", name)), cpc::disc::fileData(bytesOf(name)))
            << name;
    EXPECT_NE(cpc::disc::asciiText(onDisc("game.dsk", "loader.bas")).find("LOAD\"SCREEN.BIN\""),
              std::string::npos);
}

// --disc-name renames each program's files; a listing that loads or saves another file of its
// export names it as written.
TEST_F(OneDisc, DiscNameRenamesTheFilesAndTheNamesTheListingsLoad) {
    const auto screen = run(PRISMUT_PROGRAM,
                            {"convert", "title.png", "--dsk", "title.dsk", "--disc-name", "title"});
    ASSERT_EQ(screen.status, 0) << screen.err.toStdString();
    const std::string listing = cpmListing(path("title.dsk"));
    for (const char* name : {"title.bin", "title.bas", "titlepal.bas"})
        EXPECT_NE(listing.find(name), std::string::npos) << name << " in\n" << listing;
    EXPECT_NE(cpc::disc::asciiText(onDisc("title.dsk", "title.bas")).find("LOAD\"TITLE.BIN\""),
              std::string::npos);
    EXPECT_EQ(cpc::disc::fileData(onDisc("title.dsk", "title.bin")).size(), 0x4000u);

    const auto sprites = run(QUILLSMITHERY_PROGRAM, {"import-png", "sheet.png", "--dsk", "hero.dsk",
                                                     "--disc-name", "HERO"});
    ASSERT_EQ(sprites.status, 0) << sprites.err.toStdString();
    EXPECT_NE(cpc::disc::asciiText(onDisc("hero.dsk", "hero.bas")).find("SAVE \"HERO.BIN\",B"),
              std::string::npos);
    const Bytes binary = onDisc("hero.dsk", "hero.bin");
    ASSERT_GE(binary.size(), 128u);
    EXPECT_EQ(std::string(binary.begin() + 1, binary.begin() + 12), "HERO    BIN");
    EXPECT_FALSE(onDisc("hero.dsk", "heropal.bas").empty());
}

// A name AMSDOS would not take is refused before anything is written, with the reason.
TEST_F(OneDisc, RefusedDiscNameWritesNothing) {
    writeAll("game.dsk");
    const Bytes before = bytesOf("game.dsk");
    struct Case {
        const char* program;
        QStringList arguments; // with an output besides the disc, new.bas
        const char* reason;
    };
    const std::vector<Case> cases{
        {RUNELOOM_PROGRAM,
         {"export", "font.rlm", "--basic", "new.bas", "--disc-name", "TOOLONGNAME"},
         "8 characters"},
        {HUEFOLD_PROGRAM,
         {"export", "inks.col", "--basic", "new.bas", "--disc-name", "A.B"},
         "refuses"},
        {QUILLSMITHERY_PROGRAM,
         {"import-png", "sheet.png", "--bank", "new.sbk", "--basic", "new.bas", "--disc-name",
          "NO NAME"},
         "refuse"},
        {PRISMUT_PROGRAM,
         {"convert", "title.png", "--palette", "new.bas", "--disc-name", ""},
         "vide"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.program, c.arguments + QStringList{"--dsk", "game.dsk"});
        EXPECT_EQ(result.status, 2) << c.program;
        EXPECT_TRUE(result.err.contains("--disc-name") && result.err.contains(c.reason))
            << result.err.toStdString();
        EXPECT_EQ(bytesOf("game.dsk"), before) << c.program;
        EXPECT_FALSE(QFile::exists(path("new.bas"))) << c.program;
        EXPECT_FALSE(QFile::exists(path("new.sbk"))) << c.program;
    }
}

// A base whose palette listing would take the loader's name (ABCDE then PAL), or a name that
// would end the string of the loader's LOAD"NAME", is refused with the reason before anything is
// written; huefold and runeloom write no palette listing beside theirs, so ABCDEPAL is theirs to
// take.
TEST_F(OneDisc, DiscNamesThatLoseAFileOrBreakALoaderAreRefused) {
    writeAll("game.dsk");
    const Bytes before = bytesOf("game.dsk");
    const std::vector<std::pair<const char*, QStringList>> lines{
        {QUILLSMITHERY_PROGRAM, {"import-png", "sheet.png", "--basic", "new.bas"}},
        {HUEFOLD_PROGRAM, {"export", "inks.col", "--basic", "new.bas"}},
        {RUNELOOM_PROGRAM, {"export", "font.rlm", "--basic", "new.bas"}},
        {PRISMUT_PROGRAM, {"convert", "title.png", "--palette", "new.bas"}},
    };
    const auto refused = [&](const char* program, const QStringList& arguments,
                             const QString& reason) {
        const auto result = run(program, arguments + QStringList{"--dsk", "game.dsk"});
        EXPECT_EQ(result.status, 2) << program;
        EXPECT_TRUE(result.err.startsWith(QFileInfo(program).fileName() + ": --disc-name ") &&
                    result.err.contains(reason) && result.err.trimmed().count('\n') == 0)
            << result.err.toStdString();
        EXPECT_EQ(bytesOf("game.dsk"), before) << program;
        EXPECT_FALSE(QFile::exists(path("new.bas"))) << program;
    };
    for (const auto& [program, arguments] : lines)
        refused(program, arguments + QStringList{"--disc-name", "A\"B"},
                "< > . , ; : = ? * [ ] | / \\ \"");
    refused(QUILLSMITHERY_PROGRAM, lines[0].second + QStringList{"--disc-name", "abcdepal"},
            "deux fichiers s'appelleraient ABCDEPAL.BAS");
    refused(PRISMUT_PROGRAM, lines[3].second + QStringList{"--disc-name", "ABCDEPAL"},
            "deux fichiers s'appelleraient ABCDEPAL.BAS");

    for (const auto& [program, arguments] : {lines[1], lines[2]}) {
        const auto result =
            run(program, arguments + QStringList{"--dsk", "own.dsk", "--disc-name", "ABCDEPAL"});
        ASSERT_EQ(result.status, 0) << program << ": " << result.err.toStdString();
        EXPECT_NE(cpmListing(path("own.dsk")).find("abcdepal.bas"), std::string::npos) << program;
        QFile::remove(path("own.dsk"));
    }
}

// --zx0 on a line with none of the outputs it packs would pack for nothing (a screen takes most
// of a second) or be lost unsaid: it is refused with status 2, and nothing is written.
TEST_F(OneDisc, Zx0WithNothingToPackIsRefused) {
    ASSERT_EQ(run(QUILLSMITHERY_PROGRAM, {"import-png", "sheet.png", "--bank", "bank.sbk"}).status,
              0);
    const QString quill =
        "--zx0 : rien à compresser, il lui faut --binary, --anim-binary, --asm ou --c";
    const QString english = "--zx0: nothing to pack, it needs --asm or --c";
    const struct {
        const char* program;
        QStringList arguments;
        QString message;
    } cases[] = {
        {QUILLSMITHERY_PROGRAM, {"export", "bank.sbk", "--basic", "out.bas"}, quill},
        {QUILLSMITHERY_PROGRAM,
         {"export", "bank.sbk", "--dsk", "out.dsk", "--decoder", "out.asm"},
         quill},
        {QUILLSMITHERY_PROGRAM,
         {"import-png", "sheet.png", "--bank", "out.sbk", "--png", "out.png"},
         "--zx0 : rien à compresser, il lui faut --binary, --asm ou --c"},
        {HUEFOLD_PROGRAM, {"export", "inks.col", "--basic", "out.bas"}, english},
        {RUNELOOM_PROGRAM, {"export", "font.rlm", "--dsk", "out.dsk"}, english},
        {PRISMUT_PROGRAM,
         {"convert", "title.png", "--sna", "out.sna", "--palette", "out.bas"},
         "--zx0 : rien à compresser, il lui faut --screen, --asm ou --c"},
        {PRISMUT_PROGRAM,
         {"convert", "title.png", "--overscan", "--preview", "out.png"},
         "--zx0 : rien à compresser, il lui faut --asm ou --c"},
    };
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        const auto result = run(c.program, c.arguments + QStringList{"--zx0"});
        const QString line = c.arguments.join(' ');
        EXPECT_EQ(result.status, 2) << line.toStdString();
        EXPECT_EQ(result.err, QFileInfo(c.program).fileName() + ": " + c.message + "\n")
            << line.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
            << line.toStdString();
    }
}

} // namespace
