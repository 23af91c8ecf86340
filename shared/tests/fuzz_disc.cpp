// Any bytes as the sectors of a DATA disc (what is missing is formatted): the directory is
// damaged or every file reads, and a file written then reads back as written.
#include "fuzz_amsdos_promises.h"

using namespace cpc::disc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> sectors(DataDisc::blank().bytes());
    std::copy_n(data, std::min(size, sectors.size()), sectors.begin());
    DataDisc disc = *DataDisc::fromSectors(std::move(sectors));
    fuzzing::fuzzFileWritten(disc);
    return 0;
}
