#pragma once

// The AMSDOS layer's promises over any disc, for the fuzz targets that reach it: the directory
// is damaged or every file of user 0 reads, and a file written then reads back as written, every
// entry that is no file of user 0 (a label, stamps, passwords, other users) left in its place.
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

// The first byte of each directory entry: its user, or free.
inline std::vector<std::uint8_t> entryUsers(const DataDisc& disc) {
    std::vector<std::uint8_t> users;
    for (int entry = 0; entry < Directory_Entries; ++entry)
        users.push_back(disc.bytes()[entry * 32]);
    return users;
}

// Checks the promises (aborting on a broken one) and writes FUZZ.BIN on the disc, stamped where
// the disc keeps stamps; whether the disc could take it.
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
    const std::vector<std::uint8_t> before = entryUsers(disc);
    if (const auto fault = writeFile(disc, fuzzFileName(), fuzzFileContents(), {17000, 12, 30})) {
        if (*fault != DiscFault::DiscFull && *fault != DiscFault::DirectoryFull) std::abort();
        return false;
    }
    if (!holdsFuzzFile(disc)) std::abort();
    const std::vector<std::uint8_t> after = entryUsers(disc);
    for (std::size_t entry = 0; entry < before.size(); ++entry)
        if (before[entry] != 0 && before[entry] != Free_Entry && after[entry] != before[entry])
            std::abort();
    return true;
}

} // namespace cpc::disc::fuzzing
