#include "picture_input.h"

#include "platform/file_io.h"
#include "prismut/model/snapshot.h"

#include <QFileInfo>
#include <algorithm>

namespace prism::ui {

using cpc::ui::Decoding_Budget;

std::span<const std::uint8_t> OpenedFile::start(std::size_t count) const {
    return {reinterpret_cast<const std::uint8_t*>(bytes->constData()),
            std::min(count, std::size_t(bytes->size()))};
}

OpenedFile readOpenedFile(const QString& path) {
    // A file over the budget is not held in memory: its start says what it is. The most any
    // reader of a start asks for is a snapshot's.
    const bool overBudget = std::uint64_t(QFileInfo(path).size()) > Decoding_Budget;
    OpenedFile file{path, {}, {}, false};
    file.bytes = platform::readFileStart<QByteArray>(
        path, overBudget ? Snapshot_Size : std::size_t(Decoding_Budget) + 1, &file.unreadable);
    file.whole = file.bytes && !overBudget && std::uint64_t(file.bytes->size()) <= Decoding_Budget;
    return file;
}

PictureRead readPicture(const OpenedFile& file) {
    if (!file.bytes) return {};
    const QByteArray& bytes = *file.bytes;
    return file.whole ? readPicture(bytes) : refuseLongPicture(bytes);
}

QImage convertedPicture(const ConversionResult& result) {
    const int width = screenWidth(result.mode, result.layout);
    QImage image(width, screenHeight(result.layout), QImage::Format_RGB32);
    for (int i = 0; i < screenPixels(result.mode, result.layout); ++i) {
        const DisplayColor c = cpc::penColor(result, (*result.picture)[i]);
        image.setPixel(i % width, i / width, qRgb(c.red, c.green, c.blue));
    }
    return image;
}

} // namespace prism::ui
