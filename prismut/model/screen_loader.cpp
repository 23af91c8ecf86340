#include "screen_loader.h"

#include "converter_palette_listing.h"

namespace prism {

std::string screenLoaderListing(const cpc::Palette& penInks, const std::string& screenName) {
    std::string inks;
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        inks += (pen ? ":INK " : "INK ") + std::to_string(pen) + "," +
                std::to_string(penInks[pen].number());
    return "10 MODE 0:BORDER " + std::to_string(penInks[0].number()) + "\r\n" + "20 " + inks +
           "\r\n" + "30 LOAD\"" + screenName + "\",&C000\r\n" + "40 WHILE INKEY$=\"\":WEND\r\n";
}

std::vector<cpc::disc::FileForDisc> screenDiscFiles(const std::vector<std::uint8_t>& screenFile,
                                                    const cpc::Palette& penInks,
                                                    const cpc::disc::ExportNames& names) {
    return {{names.binary, screenFile},
            {names.palette, cpc::disc::asciiFile(converterPaletteListing(penInks))},
            {names.listing, cpc::disc::asciiFile(screenLoaderListing(penInks, names.binary))}};
}

} // namespace prism
