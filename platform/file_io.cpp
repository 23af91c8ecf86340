#include "file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// The system's own words for an errno ("No space left on device"), as the shell says them.
WriteResult failure(int error) {
    return {false, QString::fromStdString(std::generic_category().message(error))};
}

// The file a name leads to, through its symbolic links, for a file not made yet too (where a
// link names the file it is to be). Nothing (errno ELOOP) for a loop of links.
std::optional<QString> linkTarget(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink()) return current;
        current = info.symLinkTarget();
    }
    errno = ELOOP;
    return std::nullopt;
}

// Every byte, or false with errno set.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A device or a FIFO takes the bytes as they come: there is nothing to replace.
WriteResult writeInto(const QByteArray& target, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(errno);
    if (!writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    if (::close(fd) != 0) return failure(errno);
    return {true, {}};
}

// ".NAME.xxxxxx", cut so that it fits the folder's limit on a name: a target whose name is at
// the limit itself (255 bytes on most Linux file systems) can still be written.
QByteArray temporaryName(QByteArray name, long nameLimit) {
    constexpr int Random_Letters = 6;
    const qsizetype room = nameLimit - 2 - Random_Letters;
    if (name.size() > room) {
        qsizetype cut = std::max<qsizetype>(room, 0);
        // Not inside a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray random(Random_Letters, Qt::Uninitialized);
    for (char& letter : random)
        letter = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return "." + name + "." + random;
}

WriteResult replaceWhole(const QByteArray& target, const struct stat* existing,
                         std::span<const std::uint8_t> bytes) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const long nameLimit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder + temporaryName(target.mid(slash + 1), nameLimit > 0 ? nameLimit : 255);
        // 0666 as any new file: the umask takes away what the user keeps to himself.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return failure(errno);
    }
    if (fd < 0) return failure(EEXIST);
    // A file system without modes (FAT) refuses; the file is worth writing all the same.
    if (existing) ::fchmod(fd, existing->st_mode & 07777);
    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return failure(error);
    }
    return {true, {}};
}

} // namespace

QString resolvedPath(const QString& path) {
    const QString target = linkTarget(path).value_or(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return (canonicalFolder.isEmpty() ? QDir::cleanPath(folder) : canonicalFolder) + "/" +
           info.fileName();
}

std::optional<Bytes> readFileStart(const QString& path, std::size_t limit, QString* reason) {
    QFile file(path);
    QByteArray data;
    if (file.open(QIODevice::ReadOnly)) data = file.read(static_cast<qint64>(limit));
    if (file.error() != QFileDevice::NoError) {
        if (reason) *reason = file.errorString();
        return std::nullopt;
    }
    return Bytes(data.begin(), data.end());
}

WriteResult writeFileWhole(const QString& path, std::span<const std::uint8_t> bytes) {
    const QByteArray given = QFile::encodeName(path);
    struct stat existing {};
    if (::stat(given.constData(), &existing) == 0) {
        // Through the name as given: /dev/stdout's link names a pipe, not a path.
        if (!S_ISREG(existing.st_mode)) return writeInto(given, bytes);
        // A file the user may not write stays as it is, though its folder would let it be
        // replaced.
        if (::access(given.constData(), W_OK) != 0) return failure(errno);
        const QString file = QFileInfo(path).canonicalFilePath();
        if (file.isEmpty()) return failure(ENOENT);
        return replaceWhole(QFile::encodeName(file), &existing, bytes);
    }
    if (errno != ENOENT) return failure(errno);
    const auto target = linkTarget(path);
    if (!target) return failure(errno);
    return replaceWhole(QFile::encodeName(*target), nullptr, bytes);
}

WriteResult writeFileWhole(const QString& path, std::string_view text) {
    return writeFileWhole(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return resolvedPath(a) == resolvedPath(b);
}

QString failureText(const QString& message, const QString& path, const QString& reason) {
    return QStringLiteral("%1\n\n%2\n%3").arg(message, QDir::toNativeSeparators(path), reason);
}

} // namespace platform
