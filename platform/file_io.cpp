#include "file_io.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace platform {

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
    QSaveFile file(path);
    // Unbuffered, so that every byte reaches the system inside write() and a full disc shows
    // there: QSaveFile::commit() ignores a failed flush of its buffer and renames the short
    // temporary file over the target all the same.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    const char* data = reinterpret_cast<const char*>(bytes.data());
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) break;
        data += written;
        left -= written;
    }
    if (left > 0 || file.error() != QFileDevice::NoError || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) return {false, file.errorString()};
    return {true, {}};
}

WriteResult writeFileWhole(const QString& path, std::string_view text) {
    return writeFileWhole(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

QString failureText(const QString& message, const QString& path, const QString& reason) {
    return QStringLiteral("%1\n\n%2\n%3").arg(message, QDir::toNativeSeparators(path), reason);
}

} // namespace platform
