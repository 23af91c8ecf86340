#include "screen_loader.h"

#include "converter_palette_listing.h"
#include "screen_header.h"

namespace prism {

std::string loaderModeAndInks(const cpc::Palette& penInks, cpc::ScreenMode mode) {
    std::string inks;
    for (int pen = 0; pen < mode.pens(); ++pen)
        inks += (pen ? ":INK " : "INK ") + std::to_string(pen) + "," +
                std::to_string(penInks[pen].number());
    return "10 MODE " + std::to_string(mode.number()) + ":BORDER " +
           std::to_string(penInks[0].number()) + "\r\n" + "20 " + inks + "\r\n";
}

std::string screenLoaderListing(const cpc::Palette& penInks, const std::string& screenName,
                                cpc::ScreenMode mode) {
    return loaderModeAndInks(penInks, mode) + "30 LOAD\"" + screenName + "\",&C000\r\n" +
           "40 WHILE INKEY$=\"\":WEND\r\n";
}

std::vector<std::uint8_t> screenFileOnDisc(const std::vector<std::uint8_t>& screenFile,
                                           const std::string& name) {
    const auto amsdosName = cpc::disc::amsdosName(name);
    return name != Screen_Disc_Names.binary && amsdosName ? screenFileNamed(screenFile, *amsdosName)
                                                          : screenFile;
}

std::vector<cpc::disc::FileForDisc> screenDiscFiles(const std::vector<std::uint8_t>& screenFile,
                                                    const cpc::Palette& penInks,
                                                    cpc::ScreenMode mode,
                                                    const cpc::disc::ExportNames& names) {
    return {
        {names.binary, screenFileOnDisc(screenFile, names.binary)},
        {names.palette, cpc::disc::asciiFile(converterPaletteListing(penInks, mode))},
        {names.listing, cpc::disc::asciiFile(screenLoaderListing(penInks, names.binary, mode))}};
}

} // namespace prism
