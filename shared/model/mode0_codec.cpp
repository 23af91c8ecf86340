#include "mode0_codec.h"

namespace cpc {

std::array<std::int32_t, 257> Mode0_Table{};

void Init_Mode0_Table() {
    for (int byte = 0; byte < 256; ++byte)
        Mode0_Table[byte] = pixelPairCode(decodeMode0(static_cast<std::uint8_t>(byte)));
}

} // namespace cpc
