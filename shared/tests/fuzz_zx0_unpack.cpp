// Any bytes as a packed block after a first byte that sets the bound, 256 to 65536 bytes: the
// unpacker stays inside its buffers (the sanitizers watch it), keeps to the bound, and what it
// accepts packs again into bytes that unpack the same.
#include "shared/model/zx0.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t bound = (data[0] + 1) * 256;
    const auto raw = cpc::zx0Unpack({data + 1, size - 1}, bound);
    if (!raw) return 0;
    if (raw->size() > bound) std::abort();
    if (cpc::zx0Unpack(cpc::zx0Pack(*raw), bound) != raw) std::abort();
    return 0;
}
