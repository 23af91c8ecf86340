#include "dsk_image.h"

#include <cstddef> // libdsk's header needs size_t declared before it
#include <filesystem>
#include <libdsk.h>
#include <system_error>
#include <unistd.h>

namespace cpc::disc {

namespace {

// The two containers emulators and drive tools write: CPCEMU's and the extended one. (Without a
// type libdsk would take any file as a raw image.)
constexpr const char* Image_Types[] = {"dsk", "edsk"};

DSK_GEOMETRY dataGeometry() {
    DSK_GEOMETRY geometry;
    dg_stdformat(&geometry, FMT_CPCDATA, nullptr, nullptr);
    return geometry;
}

// An open image, closed when it goes out of use.
class OpenImage {
public:
    OpenImage() = default;
    OpenImage(const OpenImage&) = delete;
    OpenImage& operator=(const OpenImage&) = delete;
    ~OpenImage() {
        if (driver_) dsk_close(&driver_);
    }
    DSK_PDRIVER* out() { return &driver_; }
    DSK_PDRIVER get() const { return driver_; }
    // Closing writes the image out: its error is the write's.
    dsk_err_t close() { return driver_ ? dsk_close(&driver_) : DSK_ERR_OK; }

private:
    DSK_PDRIVER driver_ = nullptr;
};

// Opens an image of either type; the type it has, or nothing.
const char* openImage(OpenImage& image, const std::string& path, dsk_err_t& error) {
    for (const char* type : Image_Types) {
        error = dsk_open(image.out(), path.c_str(), type, nullptr);
        if (error == DSK_ERR_OK) return type;
    }
    return nullptr;
}

ImageError libraryError(ImageFault fault, dsk_err_t error) {
    return {fault, dsk_strerror(error)};
}

// A name beside the image for the new one, which the rename then puts in its place.
std::filesystem::path temporaryPath(const std::filesystem::path& path) {
    return path.parent_path() /
           ("." + path.filename().string() + ".new-" + std::to_string(::getpid()));
}

std::optional<ImageError> writeSectors(OpenImage& image, const DataDisc& disc, bool format) {
    DSK_GEOMETRY geometry = dataGeometry();
    for (int track = 0; track < Tracks; ++track) {
        if (format) {
            if (const dsk_err_t e = dsk_apform(image.get(), &geometry, track, 0, Free_Entry))
                return libraryError(ImageFault::Unwritable, e);
        }
        for (int s = 0; s < Sectors_Per_Track; ++s) {
            if (const dsk_err_t e = dsk_pwrite(image.get(), &geometry, disc.sector(track, s).data(),
                                               track, 0, First_Sector_Id + s))
                return libraryError(ImageFault::Unwritable, e);
        }
    }
    if (const dsk_err_t e = image.close()) return libraryError(ImageFault::Unwritable, e);
    return std::nullopt;
}

} // namespace

std::variant<DataDisc, ImageError> loadDiscImage(const std::string& path) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code))
        return ImageError{ImageFault::Unreadable,
                          std::make_error_code(std::errc::no_such_file_or_directory).message()};
    OpenImage image;
    dsk_err_t error = DSK_ERR_OK;
    if (!openImage(image, path, error)) return libraryError(ImageFault::NotAnImage, error);
    const DSK_GEOMETRY geometry = dataGeometry();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Tracks) * Sectors_Per_Track *
                                    Sector_Size);
    for (int track = 0; track < Tracks; ++track) {
        for (int s = 0; s < Sectors_Per_Track; ++s) {
            std::uint8_t* sector = bytes.data() + (track * Sectors_Per_Track + s) * Sector_Size;
            if (const dsk_err_t e =
                    dsk_pread(image.get(), &geometry, sector, track, 0, First_Sector_Id + s))
                return libraryError(ImageFault::NotDataFormat, e);
        }
    }
    return *DataDisc::fromSectors(std::move(bytes));
}

std::optional<ImageError> saveDiscImage(const std::string& path, const DataDisc& disc) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path temporary = temporaryPath(target);
    std::error_code code;
    const bool existing = fs::exists(target, code);
    std::optional<ImageError> failure;
    {
        OpenImage image;
        dsk_err_t error = DSK_ERR_OK;
        if (existing) {
            // A copy keeps what the image holds beyond the DATA format's 40 tracks.
            if (!fs::copy_file(target, temporary, fs::copy_options::overwrite_existing, code))
                failure = ImageError{ImageFault::Unwritable, code.message()};
            else if (!openImage(image, temporary.string(), error))
                failure = libraryError(ImageFault::NotAnImage, error);
            else
                failure = writeSectors(image, disc, false);
        } else if ((error = dsk_creat(image.out(), temporary.string().c_str(), "dsk", nullptr))) {
            failure = libraryError(ImageFault::Unwritable, error);
        } else {
            failure = writeSectors(image, disc, true);
        }
    }
    if (!failure) {
        fs::rename(temporary, target, code);
        if (code) failure = ImageError{ImageFault::Unwritable, code.message()};
    }
    if (failure) fs::remove(temporary, code);
    return failure;
}

} // namespace cpc::disc
