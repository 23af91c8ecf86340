#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// The first `limit` bytes of a file (all of it when shorter), or nothing when it cannot be read,
// with the system's reason in `reason` when asked for. A reader that wants an exact size asks for
// one byte more, so that a longer file shows. Only a regular file is read (through its links):
// a folder, a FIFO or a device is refused at once, never waited on. Into a QByteArray, whose room
// the read fills as it is, not zeroed first as a vector's: for a file of megabytes, a photograph,
// where the zeroing costs as much as the read.
template <typename Buffer = Bytes>
std::optional<Buffer> readFileStart(const QString& path, std::size_t limit,
                                    QString* reason = nullptr);
extern template std::optional<Bytes> readFileStart(const QString&, std::size_t, QString*);
extern template std::optional<QByteArray> readFileStart(const QString&, std::size_t, QString*);

// How a whole-file write ended: on failure, the system's words for why.
struct [[nodiscard]] WriteResult {
    bool written = false;
    QString reason;
    explicit operator bool() const { return written; }
};

// Writes a whole file or nothing: the bytes go to a temporary file in the same folder, which
// then replaces the target, so a failed save (a full disc too) leaves the previous file as it was,
// with its mode, and no temporary file behind. The temporary has no name until it is whole, and
// one a killed writer left all the same is removed by the next write into that folder. A symbolic
// link is written through: the link stays, the file it names gets the bytes. A target that is no
// regular file (a device, a FIFO) is written into as it is, never replaced; a FIFO that no program
// reads is refused at once, never waited on.
WriteResult writeFileWhole(const QString& path, std::span<const std::uint8_t> bytes);
WriteResult writeFileWhole(const QString& path, std::string_view text);

// Removes the file `path` names (a link itself, not what it names): done when it is gone or was
// never there; on failure, the system's words for why.
WriteResult removeFile(const QString& path);

// Why a document saved whole (its files checked before any is written) may not go to `path`:
// it is there, through its links, and is no regular file but a folder, a device or a FIFO, which
// a save would write into or fail on, not replace; empty for a regular file or a name of no file
// yet. Nothing is opened: a program reading a FIFO sees nothing of the check.
QString documentTargetRefusal(const QString& path);

// Where `path` leads once its symbolic links, "." and ".." are resolved: the file a write of
// `path` lands in, for a file not made yet too.
QString resolvedPath(const QString& path);

// Whether two names lead to one file: the same device and inode where both exist (hard links,
// symbolic links, "./x" beside "x"), otherwise the same path once links, "." and ".." are
// resolved. An empty name is no file.
bool sameFile(const QString& a, const QString& b);

// A failure message for the user: what did not happen, then the file and the system's reason.
QString failureText(const QString& message, const QString& path, const QString& reason);

} // namespace platform
