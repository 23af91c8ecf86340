// Any bytes as a symbol-set file: taken whole or not at all, pixels 0 or 1, written back as read.
#include "runeloom/model/symbol_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto symbols = rune::loadSymbolSet({data, size});
    if (symbols) {
        const auto saved = rune::saveSymbolSet(*symbols);
        if (!std::equal(saved.begin(), saved.end(), data, data + size)) std::abort();
    }
    return 0;
}
