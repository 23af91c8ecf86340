#include "converter_palette_listing.h"

namespace prism {

std::string converterPaletteListing(const cpc::Palette& penInks) {
    std::string statements;
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        statements +=
            "ink  " + std::to_string(pen) + ", " + std::to_string(penInks[pen].number()) + ":";
    statements.pop_back();
    return "10 MODE 0:" + statements + "\r\n";
}

} // namespace prism
