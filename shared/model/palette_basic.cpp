#include "palette_basic.h"

namespace cpc {

std::string paletteBasicListing(const Palette& palette) {
    std::string line = "10 MODE 0";
    for (int pen = 0; pen < Pen::Count; ++pen)
        line += ":ink " + std::to_string(pen) + "," + std::to_string(palette[pen].number());
    return line + "\r\n";
}

} // namespace cpc
