#include "platform/file_io.h"
#include "platform/program.h"
#include "platform/system_texts.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/memory_device.h"
#include "platform/tests/waiting_fifo.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using testing::folderEntries;
using testing::FullDisc;
using testing::memoryDevice;
using testing::returnsWithoutAReader;
using testing::returnsWithoutAWriter;

Bytes pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// A buffered writer holds back 16 KB (Qt's buffer) before it writes: a full disc must show on
// both sides of that size.
class FullDiscWrite : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FullDiscWrite, FailsAndKeepsTheOldFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("art.bin");
    const Bytes old = pattern(300);
    ASSERT_TRUE(writeFileWhole(path, old));

    WriteResult result;
    {
        FullDisc disc(GetParam() / 2);
        result = writeFileWhole(path, pattern(GetParam()));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "File too large");
    EXPECT_EQ(readFileStart(path, 1 << 20), old);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"art.bin"});
}

INSTANTIATE_TEST_SUITE_P(AroundQtsBuffer, FullDiscWrite,
                         ::testing::Values(18, 4096, 14272, 16383, 16384, 16385, 16444, 40000));

TEST(WriteFileWhole, ReplacesTheFileWhenTheDiscHasRoom) {
    QTemporaryDir folder;
    const QString path = folder.filePath("art.bin");
    ASSERT_TRUE(writeFileWhole(path, pattern(300)));
    const Bytes bytes = pattern(20000);
    {
        FullDisc disc(20000);
        EXPECT_TRUE(writeFileWhole(path, bytes));
    }
    EXPECT_EQ(readFileStart(path, 1 << 20), bytes);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"art.bin"});
}

// Every read is the same into either buffer: a vector, or a QByteArray left unzeroed for the read.
template <typename Buffer> class ReadFileStart : public ::testing::Test {
protected:
    static std::optional<Bytes> read(const QString& path, std::size_t limit,
                                     QString* reason = nullptr) {
        const auto read = readFileStart<Buffer>(path, limit, reason);
        if (!read) return std::nullopt;
        return Bytes(read->begin(), read->end());
    }
};
using Buffers = ::testing::Types<Bytes, QByteArray>;
TYPED_TEST_SUITE(ReadFileStart, Buffers);

// A large picture is read whole at once: the buffer holds the file and no more, never a copy of
// twice its size made by the read that finds the end.
TYPED_TEST(ReadFileStart, HoldsAWholeFileInTheRoomOfItsSize) {
    QTemporaryDir folder;
    const QString path = folder.filePath("photo.jpg");
    for (const std::size_t size : {std::size_t(1), std::size_t(65536), std::size_t(3'000'001)}) {
        ASSERT_TRUE(writeFileWhole(path, pattern(size)));
        const auto read = readFileStart<TypeParam>(path, std::size_t(1) << 30);
        ASSERT_TRUE(read);
        EXPECT_EQ(Bytes(read->begin(), read->end()), pattern(size));
        EXPECT_LE(std::size_t(read->capacity()), size + 1) << size;
    }
}

TEST(WriteFileWhole, NamesTheFileAndTheReasonOnFailure) {
    QTemporaryDir folder;
    const QString path = folder.filePath("no-such-folder/art.bin");
    const WriteResult result = writeFileWhole(path, pattern(10));
    ASSERT_FALSE(result);
    const QString text = failureText("Not saved.", path, result.reason);
    EXPECT_TRUE(text.startsWith("Not saved.\n\n"));
    EXPECT_TRUE(text.contains("art.bin"));
    EXPECT_TRUE(text.endsWith(result.reason));
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode;
}

TEST(WriteFileWhole, KeepsTheModeOfTheFileItReplaces) {
    QTemporaryDir folder;
    const QString path = folder.filePath("art.bin");
    ASSERT_TRUE(writeFileWhole(path, pattern(10)));
    const mode_t umask = ::umask(0);
    ::umask(umask);
    EXPECT_EQ(modeOf(path) & 0777, 0666 & ~umask);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0751), 0);
    ASSERT_TRUE(writeFileWhole(path, pattern(20)));
    EXPECT_EQ(modeOf(path) & 07777, 0751u);
    EXPECT_EQ(readFileStart(path, 100), pattern(20));
}

// Links stay links: the file a link names gets the bytes, made when it is not there yet.
TEST(WriteFileWhole, WritesThroughSymbolicLinks) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("art"));
    ASSERT_TRUE(writeFileWhole(folder.filePath("art/old.bin"), pattern(5)));
    for (const char* target : {"art/old.bin", "art/new.bin"}) {
        const QString link = folder.filePath(QString("link-to-") + QFileInfo(target).fileName());
        // Relative, as `ln -s` makes them: read from the link's folder.
        ASSERT_TRUE(QFile::link(target, link));
        ASSERT_TRUE(writeFileWhole(link, pattern(300))) << target;
        EXPECT_TRUE(S_ISLNK(modeOf(link))) << target;
        EXPECT_EQ(readFileStart(folder.filePath(target), 1000), pattern(300)) << target;
    }
    EXPECT_EQ(folderEntries(folder.filePath("art")), (QStringList{"new.bin", "old.bin"}));
}

// A device or a FIFO is written into, never replaced by a file of the same name.
TEST(WriteFileWhole, WritesIntoDevicesAndFifos) {
    QTemporaryDir devices;
    const QString null = memoryDevice(devices, "null", 3);
    EXPECT_TRUE(writeFileWhole(null, pattern(100)));
    EXPECT_TRUE(S_ISCHR(modeOf(null)));

    // /dev/stdout as a script's pipe sees it: a link to "pipe:[...]", which is no path.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_TRUE(writeFileWhole(QString("/proc/self/fd/%1").arg(pipeEnds[1]), pattern(1000)));
    ::close(pipeEnds[1]);
    Bytes piped(2000);
    piped.resize(static_cast<std::size_t>(
        std::max<ssize_t>(::read(pipeEnds[0], piped.data(), piped.size()), 0)));
    ::close(pipeEnds[0]);
    EXPECT_EQ(piped, pattern(1000));

    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Held open for writing too (Linux opens a FIFO so at once), so that the reader's open
    // returns and its reading ends once this closes, whatever the writer did.
    const int held = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    Bytes received;
    std::thread reader([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
        std::uint8_t block[4096];
        for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
            received.insert(received.end(), block, block + n);
        ::close(fd);
    });
    // More than a pipe holds, so that the writer must wait for the reader.
    const WriteResult result = writeFileWhole(fifo, pattern(200000));
    ::close(held);
    reader.join();
    EXPECT_TRUE(result) << result.reason.toStdString();
    EXPECT_EQ(received, pattern(200000));
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"pipe"});
}

// A FIFO no program reads, or a link to one, is refused at once: opening it to write would wait
// for a reader for good, and freeze the window that saves.
TEST(WriteFileWhole, RefusesAtOnceAFifoNoProgramReads) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("pipe", folder.filePath("link")));
    for (const QString& path : {fifo, folder.filePath("link")}) {
        WriteResult result;
        EXPECT_TRUE(returnsWithoutAReader(fifo, [&] {
            result = writeFileWhole(path, pattern(100));
        })) << path.toStdString();
        EXPECT_FALSE(result) << path.toStdString();
        EXPECT_EQ(result.reason, "No program is reading this FIFO") << path.toStdString();
    }
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_EQ(folderEntries(folder.path()), (QStringList{"link", "pipe"}));
}

// A reader that goes away half-way through a write: a window is told, not ended.
TEST(WriteFileWhole, AFifoWhoseReaderGoesAwayIsAFailedWrite) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EXIT(
        {
            ignoreBrokenPipeSignal();
            const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
            // The reader leaves once the writer has filled the pipe and waits.
            std::thread leaving([reader] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                ::close(reader);
            });
            const WriteResult result = writeFileWhole(fifo, pattern(1 << 20));
            leaving.join();
            std::fprintf(stderr, "%s\n", qPrintable(result.reason));
            std::_Exit(result ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "^Broken pipe\n$");
}

// The temporary file's name fits the folder even when the target's name is as long as allowed.
TEST(WriteFileWhole, WritesANameAsLongAsTheSystemAllows) {
    QTemporaryDir folder;
    const long limit = ::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    // "é" is two bytes in UTF-8: the temporary name must not cut one in half.
    const QString longest = QString((limit - 7) / 2, QChar(0xE9)) + "sbk.bas";
    ASSERT_LE(QFile::encodeName(longest).size(), limit);
    for (const QString& name : {longest, QString(limit, 'a')}) {
        ASSERT_TRUE(writeFileWhole(folder.filePath(name), pattern(10)));
        ASSERT_TRUE(writeFileWhole(folder.filePath(name), pattern(20)));
        EXPECT_EQ(readFileStart(folder.filePath(name), 100), pattern(20));
    }
    EXPECT_EQ(folderEntries(folder.path()).size(), 2);
}

// The system's words for why, as a shell would say them, and nothing left behind.
TEST(WriteFileWhole, GivesTheSystemsReason) {
    QTemporaryDir folder;
    QTemporaryDir devices;
    const long limit = ::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX);
    ASSERT_TRUE(QFile::link("loop-b", folder.filePath("loop-a")));
    ASSERT_TRUE(QFile::link("loop-a", folder.filePath("loop-b")));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {folder.filePath(QString(limit + 1, 'a')), "File name too long"},
        {memoryDevice(devices, "full", 7), "No space left on device"},
        {folder.filePath("loop-a"), "Too many levels of symbolic links"},
        {folder.filePath("no-such-folder/art.bin"), "No such file or directory"},
        {folder.path(), "Is a directory"},
    };
    for (const auto& c : cases) {
        const WriteResult result = writeFileWhole(c.path, pattern(10));
        EXPECT_FALSE(result) << c.path.toStdString();
        EXPECT_EQ(result.reason, c.reason) << c.path.toStdString();
    }
    EXPECT_TRUE(S_ISCHR(modeOf(cases[1].path)));
    EXPECT_EQ(folderEntries(folder.path()), (QStringList{"loop-a", "loop-b"}));
}

// A French program says the common reasons in French, on reads as on writes; a rarer one keeps
// the system's words, and an English program the system's words throughout.
TEST(WriteFileWhole, FrenchProgramsGiveTheCommonReasonsInFrench) {
    QTemporaryDir folder;
    QTemporaryDir devices;
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("loop-b", folder.filePath("loop-a")));
    ASSERT_TRUE(QFile::link("loop-a", folder.filePath("loop-b")));
    const QString full = memoryDevice(devices, "full", 7);
    const struct {
        QString path;
        bool tooLarge; // written under a file size limit
        const char* french;
        const char* english;
    } cases[] = {
        {folder.filePath("no-such-folder/art.bin"), false, "Aucun fichier ou dossier de ce nom",
         "No such file or directory"},
        {folder.path(), false, "C'est un dossier", "Is a directory"},
        {full, false, "Plus de place sur le disque", "No space left on device"},
        {folder.filePath("big.bin"), true, "Fichier trop volumineux", "File too large"},
        {"/sys/art.bin", false, "Permission refusée", "Permission denied"}, // root's too
        {fifo, false, "Aucun programme ne lit ce tube", "No program is reading this FIFO"},
        {folder.filePath("loop-a"), false, "Too many levels of symbolic links",
         "Too many levels of symbolic links"},
    };
    for (const Language language : {Language::French, Language::English}) {
        setSystemTextLanguage(language);
        const bool french = language == Language::French;
        for (const auto& c : cases) {
            WriteResult result;
            {
                std::optional<FullDisc> limit;
                if (c.tooLarge) limit.emplace(5);
                result = writeFileWhole(c.path, pattern(10));
            }
            EXPECT_EQ(result.reason, french ? c.french : c.english) << c.path.toStdString();
        }
        QString reason;
        EXPECT_FALSE(readFileStart(folder.filePath("none"), 10, &reason));
        EXPECT_EQ(reason,
                  french ? "Aucun fichier ou dossier de ce nom" : "No such file or directory");
        EXPECT_TRUE(returnsWithoutAWriter(fifo, [&] { readFileStart(fifo, 10, &reason); }));
        EXPECT_EQ(reason, french ? "Ce n'est pas un fichier ordinaire" : "Not a regular file");
    }
}

// Only a regular file is read: a FIFO (whose open() would wait for a writer for good), a link
// to one, a device or a folder is refused at once, with a reason.
TYPED_TEST(ReadFileStart, RefusesAtOnceWhatIsNoRegularFile) {
    QTemporaryDir folder;
    QTemporaryDir devices;
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("pipe", folder.filePath("link")));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {fifo, "Not a regular file"},
        {folder.filePath("link"), "Not a regular file"},
        {memoryDevice(devices, "null", 3), "Not a regular file"},
        {folder.path(), "Is a directory"},
        {folder.filePath("none"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        QString reason;
        std::optional<Bytes> bytes;
        EXPECT_TRUE(returnsWithoutAWriter(fifo, [&] { bytes = this->read(c.path, 100, &reason); }))
            << c.path.toStdString();
        EXPECT_FALSE(bytes) << c.path.toStdString();
        EXPECT_EQ(reason, c.reason) << c.path.toStdString();
    }
    const QString file = folder.filePath("art.bin");
    ASSERT_TRUE(writeFileWhole(file, pattern(200000)));
    EXPECT_EQ(this->read(file, 100001), Bytes(pattern(100001)));
}

// A program under `ulimit -f` is not ended by the system when a write goes past the limit: the
// write fails and says so, and nothing changes.
TEST(ProgramSetUp, AWritePastTheFileSizeLimitFailsAndSaysWhy) {
    QTemporaryDir folder;
    const QString path = folder.filePath("art.bin");
    ASSERT_TRUE(writeFileWhole(path, pattern(50)));
    EXPECT_EXIT(
        {
            setUpProgram({"Test", "test", Language::English});
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 100;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const WriteResult result = writeFileWhole(path, pattern(1000));
            std::fprintf(stderr, "%s\n", qPrintable(result.reason));
            std::_Exit(result ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "^File too large\n$");
    EXPECT_EQ(readFileStart(path, 1000), pattern(50));
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"art.bin"});
}

// A writer killed at any point of a write leaves nothing that outlives the next write: a
// child writes again and again, files of every size, until it is killed.
TEST(WriteFileWhole, NothingOfAKilledWriterOutlivesTheNextWrite) {
    QTemporaryDir folder;
    const QString path = folder.filePath("art.bin");
    // The kills land at random times; the seed, printed, replays a failing run's times.
    const quint32 seed = std::random_device{}();
    std::printf("seed %u\n", unsigned(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    for (int round = 0; round < 30; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
            for (std::size_t size = 1;; size = size * 3 % 2000003)
                (void)writeFileWhole(path, pattern(size));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(20000)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ASSERT_TRUE(writeFileWhole(path, pattern(300)));
        EXPECT_EQ(folderEntries(folder.path()), QStringList{"art.bin"}) << "round " << round;
        EXPECT_EQ(readFileStart(path, 1000), pattern(300));
    }
}

TEST(SameFile, SeesOneFileUnderItsNames) {
    QTemporaryDir folder;
    const QString art = folder.filePath("art.sbk");
    ASSERT_TRUE(writeFileWhole(art, pattern(10)));
    ASSERT_TRUE(writeFileWhole(folder.filePath("other.sbk"), pattern(10)));
    ASSERT_TRUE(QFile::link("art.sbk", folder.filePath("link.sbk")));
    ASSERT_EQ(::link(QFile::encodeName(art).constData(),
                     QFile::encodeName(folder.filePath("hard.sbk")).constData()),
              0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath("sub/up")));
    ASSERT_TRUE(QFile::link("new.bas", folder.filePath("dangling.bas")));
    const QString in = folder.path() + "/";
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {art, art, true},
        {art, in + "./art.sbk", true},
        {art, in + "sub/../art.sbk", true},
        {art, in + "link.sbk", true},
        {art, in + "hard.sbk", true},
        {art, in + "sub/up/art.sbk", true},
        {art, in + "other.sbk", false},
        {art, in + "ART.sbk", false}, // another file on Linux
        // Files not made yet: the same once the folder's links are resolved.
        {in + "new.bas", in + "sub/up/new.bas", true},
        {in + "new.bas", in + "dangling.bas", true},
        {in + "new.bas", in + "sub/../new.bas", true},
        {in + "new.bas", in + "new.bin", false},
        {in + "no-folder/new.bas", in + "no-folder/./new.bas", true},
        {art, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
        EXPECT_EQ(sameFile(c.b, c.a), c.same) << c.b.toStdString() << " " << c.a.toStdString();
    }
}

} // namespace
} // namespace platform
