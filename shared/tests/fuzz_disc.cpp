// Any bytes as the sectors of a DATA disc (what is missing is formatted): the directory is
// damaged or every file reads, and a file written then reads back as written.
#include "shared/disc/amsdos_disc.h"

#include <algorithm>
#include <cstdlib>

using namespace cpc::disc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> sectors(DataDisc::blank().bytes());
    std::copy_n(data, std::min(size, sectors.size()), sectors.begin());
    DataDisc disc = *DataDisc::fromSectors(std::move(sectors));
    const auto files = listFiles(disc);
    if (std::holds_alternative<DiscFault>(files)) {
        if (std::get<DiscFault>(files) != DiscFault::DamagedDirectory) std::abort();
        return 0;
    }
    for (const DiscFile& file : std::get<std::vector<DiscFile>>(files)) {
        if (file.user != 0) continue;
        const auto read = readFile(disc, file.name);
        if (!std::holds_alternative<std::vector<std::uint8_t>>(read)) std::abort();
    }
    const AmsdosName name = *amsdosName("FUZZ.BIN");
    const std::vector<std::uint8_t> contents(3000, 0x5A);
    if (const auto fault = writeFile(disc, name, contents)) {
        if (*fault != DiscFault::DiscFull && *fault != DiscFault::DirectoryFull) std::abort();
        return 0;
    }
    const auto back = readFile(disc, name);
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&back);
    if (!bytes || bytes->size() != 3072 ||
        !std::equal(contents.begin(), contents.end(), bytes->begin()))
        std::abort();
    return 0;
}
