#pragma once

#include <chrono>
#include <string>
#include <variant>

namespace cpc::disc {

// Why no lock could be had on a disc image.
struct LockFailure {
    bool busy; // another writer held it for longer than the wait allowed
    int error; // the errno, when not busy, for the program to say in its language
};

// One writer at a time for the disc images of a folder, held from reading an image to renaming
// its new version over it, so that two programs putting files on one image at once (a build's
// parallel exports) both land. The lock is on the folder that holds the image, because the
// image itself is replaced, and may not exist yet: a path whose links are resolved, so that
// every name of one image takes the same lock.
class ImageLock {
public:
    static std::variant<ImageLock, LockFailure>
    acquire(const std::string& imagePath,
            std::chrono::milliseconds patience = std::chrono::seconds(10));

    ImageLock(ImageLock&& other) noexcept;
    ImageLock& operator=(ImageLock&&) = delete;
    ImageLock(const ImageLock&) = delete;
    ImageLock& operator=(const ImageLock&) = delete;
    ~ImageLock();

private:
    explicit ImageLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

} // namespace cpc::disc
