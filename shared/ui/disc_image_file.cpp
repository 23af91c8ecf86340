#include "disc_image_file.h"

#include "platform/file_io.h"
#include "platform/system_texts.h"

#include <QFileInfo>
#include <cerrno>

namespace cpc::ui {

using namespace cpc::disc;

namespace {

struct ImageFile {
    std::vector<std::uint8_t> bytes;
    ImageLayout layout;
};

// A device or a FIFO is refused before it is opened (opening one can block or act on a drive),
// and a file too big for any image before a byte of it is read.
std::variant<ImageFile, ImageError> readImage(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return ImageError{ImageFault::Unreadable, platform::systemReason(ENOENT).toStdString()};
    if (!file.isFile()) return ImageError{ImageFault::NotAnImage, "not a regular file"};
    if (static_cast<std::uint64_t>(file.size()) > Max_Image_Bytes) return notAnImage();
    QString reason;
    auto bytes = platform::readFileStart(path, Max_Image_Bytes + 1, &reason);
    if (!bytes) return ImageError{ImageFault::Unreadable, reason.toStdString()};
    if (bytes->size() > Max_Image_Bytes) return notAnImage(); // it grew since
    auto layout = checkedImage(*bytes);
    if (const auto* error = std::get_if<ImageError>(&layout)) return *error;
    return ImageFile{std::move(*bytes), std::get<ImageLayout>(std::move(layout))};
}

} // namespace

std::variant<DataDisc, ImageError> loadDiscImage(const QString& path) {
    const auto image = readImage(path);
    if (const auto* error = std::get_if<ImageError>(&image)) return *error;
    const ImageFile& file = std::get<ImageFile>(image);
    return dataDiscOf(file.bytes, file.layout);
}

std::optional<ImageError> saveDiscImage(const QString& path, const DataDisc& disc) {
    std::vector<std::uint8_t> bytes;
    // A link to no file yet makes the image where it points.
    if (QFileInfo::exists(path)) {
        const auto image = readImage(path);
        if (const auto* error = std::get_if<ImageError>(&image)) return *error;
        const ImageFile& old = std::get<ImageFile>(image);
        auto patched = patchedImage(old.bytes, old.layout, disc);
        if (const auto* error = std::get_if<ImageError>(&patched)) return *error;
        bytes = std::get<std::vector<std::uint8_t>>(std::move(patched));
    } else {
        bytes = newImageBytes(disc);
    }
    if (const auto written = platform::writeFileWhole(path, bytes); !written)
        return ImageError{ImageFault::Unwritable, written.reason.toStdString()};
    return std::nullopt;
}

} // namespace cpc::ui
