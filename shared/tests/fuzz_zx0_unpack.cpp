// Any bytes as a packed block: the unpacker stays inside its buffers (the sanitizers watch it),
// keeps to the bound it is given, and what it accepts packs again into bytes that unpack the same.
#include "shared/model/zx0.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t bound = size == 0 ? 0 : 1 + data[0] * 64;
    const auto raw = cpc::zx0Unpack({data, size}, bound);
    if (!raw) return 0;
    if (raw->size() > bound) std::abort();
    if (cpc::zx0Unpack(cpc::zx0Pack(*raw), bound) != raw) std::abort();
    return 0;
}
