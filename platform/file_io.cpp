#include "file_io.h"

#include "system_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

WriteResult failure(int error) {
    return {false, systemReason(error)};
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

// A device or a FIFO takes the bytes as they come: there is nothing to replace. Opened without
// waiting, since a FIFO's open waits for a reader for good (ENXIO at once with O_NONBLOCK); then
// the writes wait again, so that a reader slower than the pipe's buffer gets every byte.
WriteResult writeInto(const QByteArray& target, bool fifo, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO && fifo) return {false, noFifoReaderReason()};
        return failure(errno);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || !writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    if (::close(fd) != 0) return failure(errno);
    return {true, {}};
}

// A temporary file's name ends in this mark and 6 random letters: the next writer knows a file
// of that shape that no living writer holds for its own kind, left by a writer that was killed.
constexpr std::string_view Temporary_Mark = ".saving-";
constexpr std::size_t Random_Letters = 6;
constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";

// ".NAME.saving-xxxxxx", cut so that it fits the folder's limit on a name: a target whose name
// is at the limit itself (255 bytes on most Linux file systems) can still be written.
QByteArray temporaryName(QByteArray name, long nameLimit) {
    const qsizetype room = nameLimit - 1 - qsizetype(Temporary_Mark.size() + Random_Letters);
    if (name.size() > room) {
        qsizetype cut = std::max<qsizetype>(room, 0);
        // Not inside a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    QByteArray random(Random_Letters, Qt::Uninitialized);
    for (char& letter : random)
        letter = Letters[QRandomGenerator::global()->bounded(int(Letters.size()))];
    return "." + name + QByteArray(Temporary_Mark.data(), Temporary_Mark.size()) + random;
}

bool isTemporaryName(std::string_view name) {
    const std::size_t tail = Temporary_Mark.size() + Random_Letters;
    if (name.size() <= tail || name.front() != '.') return false;
    const std::string_view end = name.substr(name.size() - tail);
    return end.starts_with(Temporary_Mark) &&
           end.find_first_not_of(Letters, Temporary_Mark.size()) == std::string_view::npos;
}

// Removes the temporary files that writers killed before their rename left in `folder`: ours
// by their name, this user's, and locked by no living writer (each holds its own to the end).
void removeAbandonedTemporaries(const QByteArray& folder) {
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    DIR* entries = ::fdopendir(descriptor);
    if (!entries) {
        ::close(descriptor);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name)) continue;
        const int fd = ::openat(descriptor, entry->d_name,
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(descriptor, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(descriptor, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

// A new temporary file, named `temporary`, locked as its writer's; -1 with errno set.
int openNamedTemporary(const QByteArray& folder, const QByteArray& name, long nameLimit,
                       QByteArray& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + temporaryName(name, nameLimit);
        // 0666 as any new file: the umask takes away what the user keeps to himself.
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return -1;
            continue;
        }
        // Another writer may have taken it for a dead one's before the lock: then it is gone.
        // Where there are no locks, nobody removes it.
        struct stat status {};
        if (::flock(fd, LOCK_EX) != 0 || (::fstat(fd, &status) == 0 && status.st_nlink > 0))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives an unnamed file (O_TMPFILE) the name `temporary` once it is whole; false with errno set.
bool nameTemporary(int fd, const QByteArray& folder, const QByteArray& name, long nameLimit,
                   QByteArray& temporary) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + temporaryName(name, nameLimit);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// The bytes on the disc, with the mode of the file they replace; 0 or an errno.
int fill(int fd, const struct stat* existing, std::span<const std::uint8_t> bytes) {
    // A file system without modes (FAT) refuses; the file is worth writing all the same.
    if (existing) ::fchmod(fd, existing->st_mode & 07777);
    return writeAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
}

// The bytes go into a file that has no name until they are all on the disc (O_TMPFILE, named
// through /proc), so that a writer killed before leaves nothing; where the file system makes no
// such files, into a named one that the next writer removes should this one be killed.
WriteResult replaceWhole(const QByteArray& target, const struct stat* existing,
                         std::span<const std::uint8_t> bytes) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    const long pathLimit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    const long nameLimit = pathLimit > 0 ? pathLimit : 255;
    removeAbandonedTemporaries(folder);
    QByteArray temporary;
    const bool unnamed = ::access("/proc/self/fd", X_OK) == 0;
    int fd = unnamed ? ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    if (fd >= 0) {
        // Locked before it has a name, so that no other writer ever takes it for a dead one's.
        ::flock(fd, LOCK_EX);
    } else {
        // EISDIR: a kernel older than O_TMPFILE.
        if (unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return failure(errno);
        fd = openNamedTemporary(folder, name, nameLimit, temporary);
        if (fd < 0) return failure(errno);
    }
    int error = fill(fd, existing, bytes);
    if (error == 0 && temporary.isEmpty() && !nameTemporary(fd, folder, name, nameLimit, temporary))
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
    if (error != 0 && !temporary.isEmpty()) ::unlink(temporary.constData());
    // Closed only now, for the lock; the bytes were on the disc before the rename.
    ::close(fd);
    if (error != 0) return failure(error);
    return {true, {}};
}

// The file `path` names, opened for reading if it is a regular file, without waiting: opening
// a FIFO or a device could block for good (or act on a drive). -1, with the reason, otherwise.
int openRegularFile(const QString& path, QString* reason) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    int error = fd < 0 || ::fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && S_ISDIR(status.st_mode)) error = EISDIR;
    if (error == 0 && S_ISREG(status.st_mode)) return fd;
    if (fd >= 0) ::close(fd);
    if (reason) *reason = error != 0 ? failure(error).reason : notRegularFileReason();
    return -1;
}

} // namespace

QString documentTargetRefusal(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || S_ISREG(status.st_mode)) return {};
    if (S_ISDIR(status.st_mode)) return failure(EISDIR).reason;
    return notRegularFileReason();
}

QString resolvedPath(const QString& path) {
    const QString target = linkTarget(path).value_or(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return (canonicalFolder.isEmpty() ? QDir::cleanPath(folder) : canonicalFolder) + "/" +
           info.fileName();
}

template <typename Buffer>
std::optional<Buffer> readFileStart(const QString& path, std::size_t limit, QString* reason) {
    const int fd = openRegularFile(path, reason);
    if (fd < 0) return std::nullopt;
    Buffer bytes;
    using Size = decltype(bytes.size());
    const auto size = [&] { return static_cast<std::size_t>(bytes.size()); };
    // Room for the whole file at once: growing by pieces would hold up to three times its size.
    struct stat status {};
    if (::fstat(fd, &status) == 0)
        bytes.reserve(Size(std::min(limit, static_cast<std::size_t>(status.st_size) + 1)));
    while (size() < limit) {
        const std::size_t start = size();
        const auto capacity = static_cast<std::size_t>(bytes.capacity());
        // The room reserved in one read, then (a file grown since) by pieces: the read that finds
        // the end must not grow a buffer of the file's size to twice that and copy it.
        const std::size_t room = capacity > start ? capacity - start : 1 << 16;
        bytes.resize(Size(start + std::min(limit - start, room)));
        const ssize_t got = ::read(fd, bytes.data() + start, size() - start);
        const int error = got < 0 ? errno : 0;
        bytes.resize(Size(start + static_cast<std::size_t>(std::max<ssize_t>(got, 0))));
        if (error == EINTR) continue;
        if (error != 0) {
            if (reason) *reason = failure(error).reason;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
    }
    ::close(fd);
    return bytes;
}

template std::optional<Bytes> readFileStart(const QString&, std::size_t, QString*);
template std::optional<QByteArray> readFileStart(const QString&, std::size_t, QString*);

WriteResult writeFileWhole(const QString& path, std::span<const std::uint8_t> bytes) {
    const QByteArray given = QFile::encodeName(path);
    struct stat existing {};
    if (::stat(given.constData(), &existing) == 0) {
        // Through the name as given: /dev/stdout's link names a pipe, not a path.
        if (!S_ISREG(existing.st_mode)) return writeInto(given, S_ISFIFO(existing.st_mode), bytes);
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

WriteResult removeFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return {true, {}};
    return failure(errno);
}

QString failureText(const QString& message, const QString& path, const QString& reason) {
    return QStringLiteral("%1\n\n%2\n%3").arg(message, QDir::toNativeSeparators(path), reason);
}

} // namespace platform
