#pragma once

// The AMSDOS layer's promises over any disc, for the fuzz targets that reach it: the directory
// is damaged or every file of user 0 reads, and a file written then reads back as written.
#include "shared/disc/amsdos_disc.h"

#include <algorithm>
#include <cstdlib>

namespace cpc::disc::fuzzing {

inline const AmsdosName& fuzzFileName() {
    static const AmsdosName name = *amsdosName("FUZZ.BIN");
    return name;
}

inline const std::vector<std::uint8_t>& fuzzFileContents() {
    static const std::vector<std::uint8_t> contents(3000, 0x5A);
    return contents;
}

// FUZZ.BIN as readFile gives it back: its records, the last one filled out.
inline bool holdsFuzzFile(const DataDisc& disc) {
    const auto back = readFile(disc, fuzzFileName());
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&back);
    const auto& contents = fuzzFileContents();
    return bytes && bytes->size() == 3072 &&
           std::equal(contents.begin(), contents.end(), bytes->begin());
}

// Checks the promises (aborting on a broken one) and writes FUZZ.BIN on the disc; whether the
// disc could take it.
inline bool fuzzFileWritten(DataDisc& disc) {
    const auto files = listFiles(disc);
    if (std::holds_alternative<DiscFault>(files)) {
        if (std::get<DiscFault>(files) != DiscFault::DamagedDirectory) std::abort();
        return false;
    }
    for (const DiscFile& file : std::get<std::vector<DiscFile>>(files)) {
        if (file.user != 0) continue;
        const auto read = readFile(disc, file.name);
        if (!std::holds_alternative<std::vector<std::uint8_t>>(read)) std::abort();
    }
    if (const auto fault = writeFile(disc, fuzzFileName(), fuzzFileContents())) {
        if (*fault != DiscFault::DiscFull && *fault != DiscFault::DirectoryFull) std::abort();
        return false;
    }
    if (!holdsFuzzFile(disc)) std::abort();
    return true;
}

} // namespace cpc::disc::fuzzing
