// Pictures that cost more than they are worth, pictures cut short and bad header templates, on
// the command line: refused in one line, nothing written.
#include "platform/file_io.h"
#include "platform/tests/program_run.h"
#include "shared/model/amsdos_header.h"
#include "test_picture_files.h"

#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace prism {
namespace {

using testing::Bytes;

const Bytes Screen_Header = [] {
    const auto header =
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0, 0x4000});
    return Bytes(header.begin(), header.end());
}();

struct MeasuredRun {
    int status;
    std::string err;
    long peakMegabytes; // the child's largest resident set
    double seconds;
};

// Runs prismut in `folder` as a build script would, with no display, and measures it: the
// resident set from wait4, so that it is the program's own and not this test's.
MeasuredRun runMeasured(const QString& folder, const QStringList& arguments) {
    std::vector<std::string> words{PRISMUT_PROGRAM};
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    const platform::testing::ScriptCommand command(std::move(words));
    const std::string directory = folder.toStdString();

    int err[2];
    if (pipe(err) != 0) return {-1, "no pipe", 0, 0};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        close(err[1]);
        if (chdir(directory.c_str()) == 0)
            execve(command.argv()[0], command.argv(), command.environment());
        _exit(127);
    }
    close(err[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(err[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text, usage.ru_maxrss / 1024,
            elapsed.count()};
}

class CommandLineLimits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), Screen_Header));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const Bytes& bytes) {
        ASSERT_TRUE(platform::writeFileWhole(path(name), bytes));
    }
    platform::testing::ProgramRun run(const QStringList& arguments) {
        return platform::testing::runProgram(PRISMUT_PROGRAM, arguments, folder.path());
    }

    QTemporaryDir folder;
};

// A few kilobytes of progressive JPEG whose frame claims 45000 x 45000: libjpeg would hold
// 6 GB of coefficients for it, whatever size it were asked to decode it at.
TEST_F(CommandLineLimits, ProgressiveJpegBombCostsNothing) {
    const Bytes bomb = testing::withJpegSize(
        testing::written(testing::gradient(64, 48), "JPEG", true), 45000, 45000);
    ASSERT_LT(bomb.size(), 8000u);
    write("bomb.jpg", bomb);
    const MeasuredRun result = runMeasured(
        folder.path(), {"convert", "bomb.jpg", "--screen", "out.bin", "--method", "proches"});
    EXPECT_LT(result.peakMegabytes, 512);
    EXPECT_LT(result.seconds, 3.0);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("bomb.jpg : image trop grande, ses 45000 x 45000 pixels"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(QFileInfo::exists(path("out.bin")));
}

// Sharp scaling of a large photograph: decoded at 1/8 (1000 x 750), then nearest neighbour.
TEST_F(CommandLineLimits, LargePhotographConvertsWithSharpScaling) {
    write("photo.jpg", testing::written(testing::gradient(8000, 6000), "JPEG"));
    const MeasuredRun result =
        runMeasured(folder.path(), {"convert", "photo.jpg", "--sharp", "--method", "proches",
                                    "--screen", "out.bin", "--preview", "out.png"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_LT(result.peakMegabytes, 512);
    EXPECT_EQ(QFileInfo(path("out.bin")).size(), 16512);
    // The gradient's red grows to the right, its green downwards.
    const QImage preview(path("out.png"));
    ASSERT_EQ(preview.size(), QSize(320, 200));
    EXPECT_LT(qRed(preview.pixel(0, 100)), qRed(preview.pixel(319, 100)));
    EXPECT_LT(qGreen(preview.pixel(160, 0)), qGreen(preview.pixel(160, 199)));
}

// 192 MB decoded, over the 128 MB that Qt allows a picture by default, under the budget.
TEST_F(CommandLineLimits, PictureOverQtsDefaultLimitDecodesWhole) {
    QImage halves(8000, 6000, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    QPainter(&halves).fillRect(0, 0, 4000, 6000, Qt::red);
    write("halves.png", testing::written(halves, "PNG"));
    halves = {}; // freed before the fork, whose child starts with this resident set
    const MeasuredRun result =
        runMeasured(folder.path(), {"convert", "halves.png", "--sharp", "--preview", "out.png"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_LT(result.peakMegabytes, 512);
    const QImage preview(path("out.png"));
    EXPECT_EQ(preview.pixelColor(10, 100), QColor(0xF4, 0, 0));
    EXPECT_EQ(preview.pixelColor(310, 100), QColor(0, 0, 0xF4));
}

TEST_F(CommandLineLimits, PicturesCutShortAreRefused) {
    const QImage picture = testing::gradient(48, 40);
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"cut.jpg", testing::written(picture, "JPEG")},
        {"cut.bmp", testing::written(picture, "BMP")},
        {"cut.gif", testing::Two_By_Two_Gif},
        {"cut.png", testing::written(picture, "PNG")},
        {"cut.ico", testing::written(picture, "ICO")},
    };
    for (const auto& c : cases) {
        write(c.name, Bytes(c.file.begin(), c.file.end() - std::ptrdiff_t(c.file.size() / 3)));
        const auto result = run({"convert", c.name, "--screen", "out.bin"});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, QString("prismut: %1 : image incomplète, le fichier s'arrête avant "
                                      "la fin de l'image.\n")
                                  .arg(c.name));
        EXPECT_FALSE(QFileInfo::exists(path("out.bin"))) << c.name;
    }
}

// Its chunks whole, its image data stopping at half the rows: libpng's own line stays off stderr,
// which holds the one refusal of a picture cut short.
TEST_F(CommandLineLimits, PngShortOfImageDataIsRefusedInOneLine) {
    const testing::PngShape shape{48, 40, 8, 2};
    write("short.png", testing::handDrawnPng(shape, testing::pngImageBytes(shape) / 2));
    const auto result = run({"convert", "short.png", "--screen", "out.bin"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "prismut: short.png : image incomplète, le fichier s'arrête avant la fin "
                          "de l'image.\n");
    EXPECT_FALSE(QFileInfo::exists(path("out.bin")));
}

// header.hdr as the CPC would take it: a wrong checksum makes AMSDOS load the file headerless,
// the header's 128 bytes into screen memory with the rest.
TEST_F(CommandLineLimits, BadHeaderTemplatesAreRefused) {
    write("photo.png", testing::written(testing::gradient(160, 200), "PNG"));
    Bytes badSum = Screen_Header;
    badSum[67] ^= 0x01;
    const auto basic = cpc::amsdosHeader({"SCREEN", "BAS", 0, 0x0170, 0x4000, 0});
    const auto elsewhere =
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0x4000, 0x4000, 0});
    const auto longer = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4080, 0});
    const struct {
        const char* what;
        Bytes header;
        const char* fault;
    } cases[] = {
        {"checksum", badSum, "est abîmé (sa somme de contrôle est fausse)"},
        {"BASIC", Bytes(basic.begin(), basic.end()), "ne décrit pas un écran"},
        {"load address", Bytes(elsewhere.begin(), elsewhere.end()), "ne décrit pas un écran"},
        {"length", Bytes(longer.begin(), longer.end()), "ne décrit pas un écran"},
    };
    for (const auto& c : cases) {
        write("header.hdr", c.header);
        for (const char* output : {"--screen", "--dsk"}) {
            const auto result =
                run({"convert", "photo.png", "--method", "proches", output, "out.bin"});
            EXPECT_EQ(result.status, 1) << c.what;
            EXPECT_TRUE(result.err.startsWith(
                QString("prismut: le modèle d'en-tête « header.hdr » %1").arg(c.fault)))
                << result.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(path("out.bin"))) << c.what;
        }
    }
}

} // namespace
} // namespace prism
