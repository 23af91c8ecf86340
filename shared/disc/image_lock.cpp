#include "image_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace cpc::disc {

namespace {

LockFailure systemFailure(int error) {
    return {false, error};
}

} // namespace

std::variant<ImageLock, LockFailure> ImageLock::acquire(const std::string& imagePath,
                                                        std::chrono::milliseconds patience) {
    std::error_code code;
    const auto folder = std::filesystem::absolute(imagePath, code).parent_path().string();
    if (code) return systemFailure(code.value());
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return systemFailure(errno);
    // Polled rather than blocking, so that a writer that hangs cannot hang this one too.
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) {
            ::close(descriptor);
            if (error == EWOULDBLOCK) return LockFailure{true, 0};
            return systemFailure(error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ImageLock(descriptor);
}

ImageLock::ImageLock(ImageLock&& other) noexcept : descriptor_(other.descriptor_) {
    other.descriptor_ = -1;
}

ImageLock::~ImageLock() {
    // Closing the folder lets the next writer in.
    if (descriptor_ >= 0) ::close(descriptor_);
}

} // namespace cpc::disc
