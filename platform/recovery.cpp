#include "recovery.h"

#include "desktop.h"
#include "document_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view Magic = "CPCRECOV";
constexpr std::uint16_t Version = 1;
constexpr std::size_t Header_Size = 24; // magic, version, parts, time, path length
constexpr std::size_t Checksum_Size = 4;
const QString Copy_Suffix = ".recovery";

constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void putNumber(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t number(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

DecodedRecoveryCopy refused(RecoveryFault fault) {
    return {std::nullopt, fault};
}

QString lockPath(const QString& copyPath) {
    return copyPath + ".lock";
}

// Whether a lock is a file of this user's own: a link would have the lock made where it points,
// outside the data folder, and opening a device or FIFO may wait or act on a drive.
bool ownFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// The lock of a copy's owner, taken at once or not at all: -1 while its owner still runs, and
// for a lock that is no file of the user's own, whose copy is then left alone.
int takeLock(const QString& copyPath) {
    const QByteArray path = QFile::encodeName(lockPath(copyPath));
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0 && !ownFile(status)) return -1;
    const int file =
        ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file < 0) return -1;
    // Checked again on what was opened: the name may have been replaced since.
    if (::fstat(file, &status) == 0 && ownFile(status) && ::flock(file, LOCK_EX | LOCK_NB) == 0)
        return file;
    ::close(file);
    return -1;
}

void deleteCopy(const QString& copyPath, int lock) {
    QFile::remove(copyPath);
    QFile::remove(lockPath(copyPath));
    ::close(lock);
}

// The program's words: the two French programs and the two English ones.
struct RecoveryTexts {
    QString title, recover, ignore, remove;
    QString changesOf, changesOfUntitled, kept, dateFormat, damaged;
    std::array<QString, 8> faults; // by RecoveryFault, then a file that cannot be read
};

const RecoveryTexts& texts(Language language) {
    static const RecoveryTexts french{
        "Récupération",
        "Récupérer",
        "Ignorer",
        "Supprimer",
        "Des changements non enregistrés de « %1 »",
        "Des changements non enregistrés d'un document jamais enregistré",
        "%1 ont été gardés le %2.\n\nRécupérer les rouvre, à enregistrer ; Ignorer les garde pour "
        "le prochain démarrage ; Supprimer les efface.",
        "dd/MM/yyyy 'à' HH:mm:ss",
        "La copie de récupération « %1 » ne peut pas être récupérée : %2.\n\nSupprimer l'efface ; "
        "Ignorer la garde.",
        {"elle est trop courte", "elle est trop longue", "ce n'est pas une copie de récupération",
         "sa version est inconnue", "ses longueurs ne tiennent pas",
         "sa somme de contrôle est fausse",
         "son contenu n'est pas un document que le programme sait lire",
         "elle n'a pas pu être lue (%1)"}};
    static const RecoveryTexts english{
        "Recovery",
        "Recover",
        "Ignore",
        "Delete",
        "Unsaved changes to \"%1\"",
        "Unsaved changes to an untitled document",
        "%1 were kept on %2.\n\nRecover opens them again, to be saved; Ignore keeps them for the "
        "next start; Delete removes them.",
        "yyyy-MM-dd 'at' HH:mm:ss",
        "The recovery copy \"%1\" cannot be recovered: %2.\n\nDelete removes it; Ignore keeps it.",
        {"it is too short", "it is too long", "it is not a recovery copy", "its version is unknown",
         "its lengths do not add up", "its checksum is wrong",
         "its contents are not a document the program can read", "it could not be read (%1)"}};
    return language == Language::French ? french : english;
}

// A copy whose owner is gone, read and locked by this instance.
struct OrphanCopy {
    QString path;
    int lock;
    DecodedRecoveryCopy decoded;
    QString unreadable; // the system's reason when it could not be read
};

std::vector<OrphanCopy> orphanCopies(const QString& own) {
    std::vector<OrphanCopy> found;
    const QDir folder(recoveryFolder());
    // A copy that is a link is none this program wrote: recovered, its copies would go where it
    // points.
    for (const QString& name :
         folder.entryList({"*" + Copy_Suffix}, QDir::Files | QDir::NoSymLinks)) {
        const QString path = folder.filePath(name);
        if (path == own) continue;
        const int lock = takeLock(path);
        if (lock < 0) continue;
        OrphanCopy orphan{path, lock, refused(RecoveryFault::TooShort), {}};
        const auto bytes = readFileStart(path, Recovery_Copy_Limit + 1, &orphan.unreadable);
        if (bytes) orphan.decoded = decodeRecoveryCopy(*bytes);
        found.push_back(std::move(orphan));
    }
    const auto written = [](const OrphanCopy& orphan) {
        return orphan.decoded.copy ? orphan.decoded.copy->written.toMSecsSinceEpoch() : 0;
    };
    std::ranges::stable_sort(
        found, [&](const OrphanCopy& a, const OrphanCopy& b) { return written(a) > written(b); });
    return found;
}

// A copy of a file saved since is older than what it would bring back.
bool olderThanItsFile(const RecoveryCopy& copy) {
    if (copy.document.isEmpty()) return false;
    const QFileInfo file(copy.document);
    return file.exists() && file.lastModified() > copy.written;
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static constexpr auto table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes)
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

Bytes encodeRecoveryCopy(const RecoveryCopy& copy) {
    const QByteArray path = copy.document.toUtf8();
    Bytes out(Magic.begin(), Magic.end());
    putNumber(out, Version, 2);
    putNumber(out, copy.parts.size(), 2);
    putNumber(out, static_cast<std::uint64_t>(copy.written.toMSecsSinceEpoch()), 8);
    putNumber(out, static_cast<std::uint64_t>(path.size()), 4);
    out.insert(out.end(), path.begin(), path.end());
    for (const Bytes& part : copy.parts) {
        putNumber(out, part.size(), 4);
        out.insert(out.end(), part.begin(), part.end());
    }
    putNumber(out, crc32(out), 4);
    return out;
}

DecodedRecoveryCopy decodeRecoveryCopy(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Header_Size + Checksum_Size) return refused(RecoveryFault::TooShort);
    if (bytes.size() > Recovery_Copy_Limit) return refused(RecoveryFault::TooLong);
    if (!std::equal(Magic.begin(), Magic.end(), bytes.begin()))
        return refused(RecoveryFault::NotACopy);
    if (number(bytes, 8, 2) != Version) return refused(RecoveryFault::UnknownVersion);
    const auto partCount = number(bytes, 10, 2);
    const std::size_t end = bytes.size() - Checksum_Size;
    const auto pathSize = number(bytes, 20, 4);
    if (partCount < 1 || partCount > Recovery_Part_Limit || pathSize > Recovery_Path_Limit ||
        pathSize > end - Header_Size)
        return refused(RecoveryFault::BadLength);
    std::size_t at = Header_Size + pathSize;
    std::vector<std::span<const std::uint8_t>> parts;
    for (std::uint64_t i = 0; i < partCount; ++i) {
        if (end - at < 4) return refused(RecoveryFault::BadLength);
        const auto size = number(bytes, at, 4);
        at += 4;
        if (size > end - at) return refused(RecoveryFault::BadLength);
        parts.push_back(bytes.subspan(at, size));
        at += size;
    }
    if (at != end) return refused(RecoveryFault::BadLength);
    if (crc32(bytes.first(end)) != number(bytes, end, 4))
        return refused(RecoveryFault::BadChecksum);

    const auto pathBytes = bytes.subspan(Header_Size, pathSize);
    const QByteArray path(reinterpret_cast<const char*>(pathBytes.data()),
                          static_cast<qsizetype>(pathSize));
    RecoveryCopy copy{
        QString::fromUtf8(path),
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(number(bytes, 12, 8)), Qt::UTC),
        {}};
    // A path that is not UTF-8 or not absolute names no file this program wrote a copy of.
    if (copy.document.toUtf8() != path || (!path.isEmpty() && !QDir::isAbsolutePath(copy.document)))
        return refused(RecoveryFault::Refused);
    for (const auto part : parts)
        copy.parts.emplace_back(part.begin(), part.end());
    return {std::move(copy), {}};
}

QString recoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/recovery";
}

Recovery::Recovery(DocumentHistory& history, Language language, RecoverableDocument document)
    : QObject(&history), history_(history), language_(language), document_(std::move(document)),
      copyPath_(recoveryFolder() + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                Copy_Suffix),
      timer_(new QTimer(this)) {
    connect(&history_, &QUndoStack::indexChanged, this, &Recovery::historyMoved);
    // A save marks the history clean without a step.
    connect(&history_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean && !taking_) removeCopy();
    });
    connect(timer_, &QTimer::timeout, this, &Recovery::writePendingCopy);
    timer_->start(Copy_Interval_Ms);
}

// The window ends as the user chose: what was not saved was not wanted.
Recovery::~Recovery() {
    removeCopy();
}

void Recovery::historyMoved() {
    if (taking_) return;
    if (history_.isClean())
        removeCopy();
    else if (!sinceCopy_.isValid() || sinceCopy_.hasExpired(Copy_Interval_Ms))
        writeCopy();
    else
        changedSinceCopy_ = true;
}

void Recovery::writePendingCopy() {
    if (changedSinceCopy_ && !history_.isClean()) writeCopy();
}

// A copy that cannot be written is tried again on the next change or round: no message, since
// the user saves the work itself, and a box every half minute would stop the drawing.
void Recovery::writeCopy() {
    sinceCopy_.start();
    changedSinceCopy_ = false;
    if (lockFile_ < 0) {
        QDir().mkpath(recoveryFolder());
        lockFile_ = takeLock(copyPath_);
        if (lockFile_ < 0) return;
    }
    const QString file = document_.file();
    const RecoveryCopy copy{file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath(),
                            QDateTime::currentDateTimeUtc(), document_.parts()};
    (void)writeFileWhole(copyPath_, encodeRecoveryCopy(copy));
}

void Recovery::removeCopy() {
    sinceCopy_.invalidate();
    changedSinceCopy_ = false;
    if (lockFile_ < 0) return;
    deleteCopy(copyPath_, lockFile_);
    lockFile_ = -1;
}

void Recovery::offerCopies(QWidget* parent, Desktop& desktop) {
    const RecoveryTexts& words = texts(language_);
    bool recovered = false;
    for (OrphanCopy& orphan : orphanCopies(copyPath_)) {
        const std::optional<RecoveryCopy>& copy = orphan.decoded.copy;
        if (recovered || (copy && olderThanItsFile(*copy))) {
            ::close(orphan.lock);
            continue;
        }
        if (copy) {
            const QString what =
                copy->document.isEmpty()
                    ? words.changesOfUntitled
                    : words.changesOf.arg(QDir::toNativeSeparators(copy->document));
            const auto choice = desktop.askChoice(
                parent, words.title,
                words.kept.arg(what, copy->written.toLocalTime().toString(words.dateFormat)),
                {words.recover, words.ignore, words.remove});
            if (choice == 2) {
                deleteCopy(orphan.path, orphan.lock);
                continue;
            }
            if (choice != 0) {
                ::close(orphan.lock);
                continue;
            }
            taking_ = true;
            const bool taken = document_.take(copy->document, copy->parts);
            taking_ = false;
            if (taken) {
                // The copy becomes this window's own, until the work is saved or set aside.
                removeCopy();
                copyPath_ = orphan.path;
                lockFile_ = orphan.lock;
                sinceCopy_.start();
                recovered = true;
                continue;
            }
            orphan.decoded.fault = RecoveryFault::Refused;
        }
        const QString reason = orphan.unreadable.isEmpty()
                                   ? words.faults[static_cast<std::size_t>(orphan.decoded.fault)]
                                   : words.faults.back().arg(orphan.unreadable);
        const auto choice = desktop.askChoice(
            parent, words.title, words.damaged.arg(QDir::toNativeSeparators(orphan.path), reason),
            {words.remove, words.ignore});
        if (choice == 0)
            deleteCopy(orphan.path, orphan.lock);
        else
            ::close(orphan.lock);
    }
}

} // namespace platform
