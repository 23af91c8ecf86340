#pragma once

#include "shared/ui/disc_image_file.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace cpc::disc::testing {

// The records of a file that a program put on the disc image at `image`, as a test reads them
// back; empty, with a failure, when the image or the file is not there.
inline std::vector<std::uint8_t> recordsOnDisc(const std::string& image, std::string_view name) {
    const auto loaded = ui::loadDiscImage(QString::fromStdString(image));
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

// Sets the read-only attribute (the top bit of the extension's first letter) on every extent of
// a file of user 0 on the image at `image`, as a CPC's |READONLY would.
inline void markReadOnly(const std::string& image, std::string_view name) {
    auto loaded = ui::loadDiscImage(QString::fromStdString(image));
    ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded));
    DataDisc& disc = std::get<DataDisc>(loaded);
    const AmsdosName wanted = amsdosName(name).value();
    int marked = 0;
    for (int b = 0; b < Directory_Blocks; ++b) {
        auto block = disc.block(b);
        for (int at = 0; at < Block_Size; at += 32) {
            const auto entry = block.subspan(at, 32);
            if (entry[0] == 0 && std::equal(wanted.name.begin(), wanted.name.end(), &entry[1]) &&
                std::equal(wanted.extension.begin(), wanted.extension.end(), &entry[9])) {
                entry[9] |= 0x80;
                ++marked;
            }
        }
    }
    ASSERT_GT(marked, 0) << name << " is not on " << image;
    ASSERT_FALSE(ui::saveDiscImage(QString::fromStdString(image), disc));
}

} // namespace cpc::disc::testing
