// Any bytes as a palette file for the palette tool, which loads what a short file holds:
// every pen keeps a colour, and the pens read are the leading bytes.
#include "shared/model/palette_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cpc::Palette before;
    before.fill(cpc::FirmwareColor(13));
    const cpc::PartlyLoadedPalette loaded = cpc::loadPaletteFilePartly({data, size}, before);
    const cpc::Palette& after = loaded.palette;
    bool reading = true;
    int pensRead = 0;
    for (std::size_t pen = 0; pen < after.size(); ++pen) {
        if (!cpc::FirmwareColor::isValid(after[pen].number())) std::abort();
        reading = reading && pen < size && cpc::FirmwareColor::isValid(data[pen]);
        const int expected = reading ? data[pen] : 13;
        if (after[pen].number() != expected) std::abort();
        pensRead += reading;
    }
    if (loaded.pensLoaded != pensRead) std::abort();
    const bool stopped = pensRead < 16 && static_cast<std::size_t>(pensRead) < size;
    if (loaded.stoppedAtNonColor != stopped) std::abort();
    return 0;
}
