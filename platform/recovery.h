#pragma once

#include "file_io.h"
#include "program.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QTimer;
class QWidget;

namespace platform {

class Desktop;
class DocumentHistory;

// A recovery copy: a document's unsaved work, kept while a program runs so that a crash or a
// kill loses at most the last half minute. The container, all numbers little-endian:
//     0   8  "CPCRECOV"
//     8   2  version, 1
//    10   2  number of parts, 1 to Recovery_Part_Limit
//    12   8  when it was written, milliseconds since 1970 (UTC)
//    20   4  length of the document's path in UTF-8, 0 for work never saved
//    24   .  the path, absolute
//     .   .  each part: its length (4 bytes), then its bytes, the document in the program's own
//            file format (a bank's .sbk bytes and its .anim text, a .rlm set, a .col palette)
//   end   4  CRC-32 (as zlib's) of every byte before it
// Nothing follows the checksum; a copy is never over Recovery_Copy_Limit bytes, room for the
// largest document read (a bank and its animation file of up to 1 MB) and what is added to it.
inline constexpr std::size_t Recovery_Copy_Limit = 2 * 1024 * 1024;
inline constexpr int Recovery_Part_Limit = 4;
inline constexpr std::size_t Recovery_Path_Limit = 4096;

struct RecoveryCopy {
    QString document; // the file's absolute path; empty for work never saved
    QDateTime written;
    std::vector<Bytes> parts;
    friend bool operator==(const RecoveryCopy&, const RecoveryCopy&) = default;
};

// Why a copy's bytes were refused, the last for what the program's own reader refused.
enum class RecoveryFault {
    TooShort,
    TooLong,
    NotACopy,
    UnknownVersion,
    BadLength,
    BadChecksum,
    Refused
};

Bytes encodeRecoveryCopy(const RecoveryCopy& copy);
// Any bytes: the copy they hold, or why not. Every length is checked against what is left
// before it is used, and the checksum before anything is taken.
struct DecodedRecoveryCopy {
    std::optional<RecoveryCopy> copy;
    RecoveryFault fault = RecoveryFault::TooShort; // when there is no copy
};
DecodedRecoveryCopy decodeRecoveryCopy(std::span<const std::uint8_t> bytes);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

// Where the copies of the running program go: the user's data folder, recovery/.
QString recoveryFolder();

// What a window's document gives its recovery.
struct RecoverableDocument {
    // The file the document was read from or saved to; empty for none.
    std::function<QString()> file;
    // The document in the program's file format(s).
    std::function<std::vector<Bytes>()> parts;
    // Takes a copy's parts as unsaved changes of `file` (empty: of no file), after the program's
    // own reader accepted them; false, changing nothing, when it refuses them.
    std::function<bool(const QString& file, const std::vector<Bytes>& parts)> take;
};

// The recovery copy of one window's document, kept from its history: while the history has
// changes not saved, a copy is written on a step once the last copy is Copy_Interval_Ms old,
// and by a timer every Copy_Interval_Ms when something changed since. A clean history (a save,
// a new or opened document) and the end of the window remove it. Each running window owns
// its copy under a name of its own, with a lock held on it (flock), so that another instance
// of the program offers only copies whose owner is gone.
class Recovery : public QObject {
    Q_OBJECT
public:
    static constexpr int Copy_Interval_Ms = 30000;

    Recovery(DocumentHistory& history, Language language, RecoverableDocument document);
    ~Recovery() override;

    // At start: each copy of an instance that ended without removing it, newer than its file
    // (or of a file gone, or of none), is offered, newest first, to recover, ignore (it is
    // asked about again next time) or delete. After one is recovered, the others wait for
    // the next start. A damaged copy is refused with its reason, and may be deleted. A copy that
    // is a link, or whose lock is no file of the user's own, is left alone.
    void offerCopies(QWidget* parent, Desktop& desktop);

    // The timer's round: the copy written again if something changed since the last one.
    void writePendingCopy();
    // This window's copy file, whether it exists or not.
    const QString& copyPath() const { return copyPath_; }

private:
    void historyMoved();
    void writeCopy();
    void removeCopy();
    bool lock(const QString& copyPath);

    DocumentHistory& history_;
    const Language language_;
    const RecoverableDocument document_;
    QString copyPath_;
    int lockFile_ = -1;
    QTimer* timer_;
    QElapsedTimer sinceCopy_; // invalid until a copy is written
    bool changedSinceCopy_ = false;
    bool taking_ = false;
};

} // namespace platform
