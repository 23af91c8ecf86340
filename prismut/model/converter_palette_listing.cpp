#include "converter_palette_listing.h"

namespace prism {

std::string converterPaletteListing(const cpc::Palette& penInks, cpc::ScreenMode mode) {
    std::string statements;
    for (int pen = 0; pen < mode.pens(); ++pen)
        statements +=
            "ink  " + std::to_string(pen) + ", " + std::to_string(penInks[pen].number()) + ":";
    statements.pop_back();
    return "10 MODE " + std::to_string(mode.number()) + ":" + statements + "\r\n";
}

} // namespace prism
