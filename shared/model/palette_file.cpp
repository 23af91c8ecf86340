#include "palette_file.h"

namespace cpc {

std::optional<Palette> paletteFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < static_cast<std::size_t>(Pen::Count)) return std::nullopt;
    Palette palette;
    for (int pen = 0; pen < Pen::Count; ++pen) {
        if (!FirmwareColor::isValid(bytes[pen])) return std::nullopt;
        palette[pen] = FirmwareColor(bytes[pen]);
    }
    return palette;
}

std::vector<std::uint8_t> savePaletteFile(const Palette& palette) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(Palette_File_Size);
    for (FirmwareColor color : palette)
        bytes.push_back(static_cast<std::uint8_t>(color.number()));
    bytes.push_back(0x0D);
    bytes.push_back(0x0A);
    return bytes;
}

PartlyLoadedPalette loadPaletteFilePartly(std::span<const std::uint8_t> bytes,
                                          const Palette& current) {
    PartlyLoadedPalette loaded{current};
    for (std::size_t pen = 0; pen < current.size() && pen < bytes.size(); ++pen) {
        if (!FirmwareColor::isValid(bytes[pen])) {
            loaded.stoppedAtNonColor = true;
            break;
        }
        loaded.palette[pen] = FirmwareColor(bytes[pen]);
        ++loaded.pensLoaded;
    }
    return loaded;
}

} // namespace cpc
