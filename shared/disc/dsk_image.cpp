#include "dsk_image.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace cpc::disc {

namespace {

namespace fs = std::filesystem;

ImageError systemError(ImageFault fault, int error) {
    return {fault, std::generic_category().message(error)};
}

ImageError notAFile() {
    return {ImageFault::NotAnImage, "not a regular file"};
}

// A file descriptor, closed when it goes out of use.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing reports what a delayed write could not do (a full disc on some file systems).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

struct ImageFile {
    std::vector<std::uint8_t> bytes;
    ImageLayout layout;
    mode_t mode;
};

// The checked image in the regular file at `path`. A device or a FIFO is refused before it is
// opened (opening one can block or act on a drive), and a file too big for any image before a
// byte of it is read.
std::variant<ImageFile, ImageError> readImage(const fs::path& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return systemError(ImageFault::Unreadable, errno);
    if (!S_ISREG(status.st_mode)) return notAFile();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return systemError(ImageFault::Unreadable, errno);
    // The file may have been replaced since: what is read is what fstat describes.
    if (::fstat(file.get(), &status) != 0) return systemError(ImageFault::Unreadable, errno);
    if (!S_ISREG(status.st_mode)) return notAFile();
    if (static_cast<std::uintmax_t>(status.st_size) > Max_Image_Bytes) return notAnImage();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return systemError(ImageFault::Unreadable, errno);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    auto layout = checkedImage(bytes);
    if (const auto* error = std::get_if<ImageError>(&layout)) return *error;
    return ImageFile{std::move(bytes), std::get<ImageLayout>(std::move(layout)),
                     status.st_mode & 07777};
}

// The file `path` names once its links are followed: the image is replaced where it lies and a
// link to it stays a link. A dangling link names the image to create.
std::variant<fs::path, ImageError> linkTarget(fs::path path) {
    for (int links = 0; links < 40; ++links) { // the kernel's own limit before ELOOP
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) return path;
            return systemError(ImageFault::Unwritable, errno);
        }
        if (!S_ISLNK(status.st_mode)) return path;
        std::error_code code;
        const fs::path link = fs::read_symlink(path, code);
        if (code) return ImageError{ImageFault::Unwritable, code.message()};
        path = path.parent_path() / link; // an absolute link replaces the whole path
    }
    return systemError(ImageFault::Unwritable, ELOOP);
}

// A name for the new image beside the old one, short enough for any folder that holds a file
// of the longest name (the image's own name is not part of it).
fs::path temporaryName(const fs::path& folder) {
    static std::mt19937_64 random{std::random_device{}()};
    constexpr char Digits[] = "0123456789abcdef";
    std::string name = ".dsk-new-";
    for (std::uint64_t value = random(), i = 0; i < 16; ++i, value >>= 4)
        name += Digits[value & 15];
    return folder / name;
}

std::optional<int> writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return std::nullopt;
}

// Writes `bytes` as the file `target`: into a new file beside it, on the disc (fsync) before it
// is renamed over the target. `mode` is the old image's; a new one gets what the umask leaves of
// 0666, as any new file. On a failure the new file is removed and the target is untouched.
std::optional<ImageError> replaceFile(const fs::path& target, std::span<const std::uint8_t> bytes,
                                      std::optional<mode_t> mode) {
    fs::path temporary;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temporary = temporaryName(target.parent_path());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return systemError(ImageFault::Unwritable, errno);
    }
    if (fd < 0) return systemError(ImageFault::Unwritable, EEXIST);
    Descriptor file(fd);
    std::optional<int> error;
    if (mode && ::fchmod(file.get(), *mode) != 0) error = errno;
    if (!error) error = writeAll(file.get(), bytes);
    if (!error && ::fsync(file.get()) != 0) error = errno;
    if (!error && file.close() != 0) error = errno;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (!error) return std::nullopt;
    ::unlink(temporary.c_str());
    return systemError(ImageFault::Unwritable, *error);
}

} // namespace

std::variant<DataDisc, ImageError> loadDiscImage(const std::string& path) {
    const auto image = readImage(path);
    if (const auto* error = std::get_if<ImageError>(&image)) return *error;
    const ImageFile& file = std::get<ImageFile>(image);
    return dataDiscOf(file.bytes, file.layout);
}

std::optional<ImageError> saveDiscImage(const std::string& path, const DataDisc& disc) {
    const auto target = linkTarget(path);
    if (const auto* error = std::get_if<ImageError>(&target)) return *error;
    const fs::path& file = std::get<fs::path>(target);
    struct stat status;
    if (::stat(file.c_str(), &status) != 0) {
        if (errno != ENOENT) return systemError(ImageFault::Unwritable, errno);
        return replaceFile(file, newImageBytes(disc), std::nullopt);
    }
    const auto image = readImage(file);
    if (const auto* error = std::get_if<ImageError>(&image)) return *error;
    const ImageFile& old = std::get<ImageFile>(image);
    const auto patched = patchedImage(old.bytes, old.layout, disc);
    if (const auto* error = std::get_if<ImageError>(&patched)) return *error;
    return replaceFile(file, std::get<std::vector<std::uint8_t>>(patched), old.mode);
}

} // namespace cpc::disc
