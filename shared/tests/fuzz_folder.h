#pragma once

// A private scratch folder for the fuzz targets whose readers take a file's name: each run fills
// it from the input with files of fuzzed names and contents, and links between them (never a
// FIFO, never a path out of the folder); a look at all it holds shows a reader changed nothing.
// Also a DATA disc image built from the input: files put on by the AMSDOS writer, then a few
// bytes of its directory changed, so that small inputs reach the readers of discs.
#include "shared/disc/amsdos_disc.h"
#include "shared/disc/dsk_container.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <unistd.h>

namespace fuzzing {

using Bytes = std::vector<std::uint8_t>;

class FuzzFolder {
public:
    QString root() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Leaves the folder empty for the next run.
    void clear() const {
        for (const QFileInfo& entry : entries()) {
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        if (!entries().isEmpty()) std::abort();
    }

    // A file name: one of `usual` in the case the input picks letter by letter, or characters of
    // the input's own; never one with a slash, nor "." or "..".
    static QString name(FuzzedDataProvider& input, const QStringList& usual) {
        QString name;
        if (!usual.isEmpty() && input.ConsumeBool()) {
            name = usual[input.ConsumeIntegralInRange<qsizetype>(0, usual.size() - 1)];
            const auto cases = input.ConsumeIntegral<std::uint32_t>();
            for (qsizetype i = 0; i < name.size() && i < 32; ++i)
                if (cases >> i & 1)
                    name[i] = name[i].isUpper() ? name[i].toLower() : name[i].toUpper();
        } else {
            name = QString::fromUtf8(input.ConsumeRandomLengthString(24));
            name.remove('/');
            name.remove(QChar(0));
        }
        return name.isEmpty() || name == "." || name == ".." ? QStringLiteral("x") : name;
    }

    bool write(const QString& name, std::span<const std::uint8_t> bytes) const {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) &&
               file.write(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qint64>(bytes.size())) == qint64(bytes.size());
    }

    // A link named `name` to `target`, another name in the folder, present or not.
    bool link(const QString& name, const QString& target) const {
        return ::symlink(QFile::encodeName(target).constData(),
                         QFile::encodeName(path(name)).constData()) == 0;
    }

    // Up to `most` entries of the input: files of at most `largest` bytes, one in eight a link.
    void fill(FuzzedDataProvider& input, const QStringList& usual, int most,
              std::size_t largest) const {
        const int count = input.ConsumeIntegralInRange(0, most);
        for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
            const QString entry = name(input, usual);
            if (QFileInfo(path(entry)).isSymLink() || QFileInfo::exists(path(entry))) continue;
            if (input.ConsumeIntegralInRange(0, 7) == 0)
                link(entry, name(input, usual));
            else
                write(entry, input.ConsumeBytes<std::uint8_t>(
                                 input.ConsumeIntegralInRange<std::size_t>(0, largest)));
        }
    }

    // Every entry's bytes, or where it links to.
    std::map<QString, QByteArray> contents() const {
        std::map<QString, QByteArray> all;
        for (const QFileInfo& entry : entries()) {
            QByteArray& what = all[entry.fileName()];
            if (entry.isSymLink()) {
                what = "link to " + QFile::encodeName(entry.symLinkTarget());
            } else if (entry.isDir()) {
                what = "folder";
            } else {
                QFile file(entry.filePath());
                what = file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable";
            }
        }
        return all;
    }

private:
    QFileInfoList entries() const {
        return QDir(root()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                          QDir::System);
    }

    QTemporaryDir dir_{QDir::tempPath() + "/fuzz-XXXXXX"};
};

// A DATA disc of up to `most` files named as a user types them (the names the CPC refuses are
// left off), then up to eight bytes of its directory changed, as a .dsk image.
inline Bytes discImage(FuzzedDataProvider& input, const QStringList& usual, int most,
                       const std::function<Bytes(FuzzedDataProvider&)>& contents) {
    using namespace cpc::disc;
    DataDisc disc = DataDisc::blank();
    const int count = input.ConsumeIntegralInRange(0, most);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        const auto name = amsdosName(FuzzFolder::name(input, usual).toStdString());
        const Bytes bytes = contents(input);
        if (name) writeFile(disc, *name, bytes);
    }
    Bytes sectors = disc.bytes();
    const int changes = input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < changes; ++i)
        sectors[input.ConsumeIntegralInRange(0, Directory_Blocks * Block_Size - 1)] =
            input.ConsumeIntegral<std::uint8_t>();
    return newImageBytes(*DataDisc::fromSectors(std::move(sectors)));
}

} // namespace fuzzing
