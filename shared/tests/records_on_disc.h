#pragma once

#include "shared/disc/dsk_image.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace cpc::disc::testing {

// The records of a file that a program put on the disc image at `image`, as a test reads them
// back; empty, with a failure, when the image or the file is not there.
inline std::vector<std::uint8_t> recordsOnDisc(const std::string& image, std::string_view name) {
    const auto loaded = loadDiscImage(image);
    if (!std::holds_alternative<DataDisc>(loaded)) {
        ADD_FAILURE() << image << ": " << std::get<ImageError>(loaded).reason;
        return {};
    }
    const auto records = readFile(std::get<DataDisc>(loaded), amsdosName(name).value());
    if (!std::holds_alternative<std::vector<std::uint8_t>>(records)) {
        ADD_FAILURE() << name << " is not on " << image;
        return {};
    }
    return std::get<std::vector<std::uint8_t>>(records);
}

} // namespace cpc::disc::testing
