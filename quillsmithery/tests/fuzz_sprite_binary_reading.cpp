// What a SPRITE.BIN's data reads as: for any bytes, the same readings each time, each one the
// bytes as they are or as they unpack; and a bank of the input's sprites, exported raw and
// packed behind their headers, reads back one way only, as exactly its sprites.
#include "quillsmithery/model/sprite_binary.h"
#include "shared/model/zx0.h"

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace quill;
using Bytes = std::vector<std::uint8_t>;

void checkReadings(const Bytes& data) {
    const SpriteBinaryReadings readings = spriteBinaryReadings(data);
    const SpriteBinaryReadings again = spriteBinaryReadings(data);
    if (readings.raw != again.raw || readings.packed != again.packed) std::abort();
    if (readings.raw && (data.size() % Sprite_Bytes != 0 || *readings.raw != data)) std::abort();
    if (readings.packed && (readings.packed->size() % Sprite_Bytes != 0 ||
                            cpc::zx0Unpack(data, Longest_Sprite_Binary) != readings.packed))
        std::abort();
}

// Up to the bank's 128 slots, each used or empty as the input says; a used sprite's pens are a
// few of the input's, repeated, so that short inputs still fill a bank.
SpriteBank bankOf(FuzzedDataProvider& input) {
    SpriteBank bank{};
    for (Sprite& sprite : bank) {
        if (input.remaining_bytes() == 0) break;
        if (!input.ConsumeBool()) continue;
        const Bytes pens = input.ConsumeBytes<std::uint8_t>(
            input.ConsumeIntegralInRange<std::size_t>(1, Sprite_Pixels));
        for (int p = 0; p < Sprite_Pixels; ++p)
            sprite[p] = Pen(pens.empty() ? 1 : pens[p % pens.size()] % Pen::Count);
        if (!isUsed(sprite)) sprite[0] = Pen(1);
    }
    return bank;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    checkReadings(input.ConsumeBytes<std::uint8_t>(
        input.ConsumeIntegralInRange<std::size_t>(0, Longest_Sprite_Binary + Sprite_Bytes)));

    const SpriteBank bank = bankOf(input);
    std::vector<Sprite> used;
    for (const Sprite& sprite : bank)
        if (isUsed(sprite)) used.push_back(sprite);
    const Bytes raw = spriteBinary(bank);
    const Bytes file = spriteBinaryFile(bank);
    for (const bool packed : {false, true}) {
        const SpriteBinaryReadings readings =
            spriteBinaryReadings(cpc::disc::fileData(packed ? cpc::zx0PackedFile(file) : file));
        const auto& taken = packed ? readings.packed : readings.raw;
        const auto& other = packed ? readings.raw : readings.packed;
        if (!taken || other || *taken != raw || spritesOfBinary(*taken) != used) std::abort();
    }
    return 0;
}
