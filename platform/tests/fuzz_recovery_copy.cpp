// Any bytes as a recovery copy: refused, or taken with every length inside the bytes and written
// back exactly as read.
#include "platform/recovery.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = platform::decodeRecoveryCopy({data, size});
    if (decoded.copy) {
        const auto written = platform::encodeRecoveryCopy(*decoded.copy);
        if (!std::equal(written.begin(), written.end(), data, data + size)) std::abort();
    }
    return 0;
}
