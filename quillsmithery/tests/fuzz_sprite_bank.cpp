// Any bytes as a bank file: the reader takes a whole bank or nothing, and what it takes is
// written back byte for byte; the palette-only import agrees with it.
#include "quillsmithery/model/bank_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto bank = quill::loadSpriteBank(bytes);
    const auto palette = quill::loadBankPalette(bytes);
    if (bank) {
        const auto saved = quill::saveSpriteBank(bank->bank, bank->palette);
        if (!std::equal(saved.begin(), saved.end(), bytes.begin(), bytes.end())) std::abort();
        if (!palette || *palette != bank->palette) std::abort();
    }
    return 0;
}
