#include "symbol_listing.h"

namespace rune {

std::string symbolListing(const SymbolSet& symbols, int first, int last) {
    const std::string stars(23, '*');
    const std::string blank = "**" + std::string(19, ' ') + "**";
    std::string text;
    for (const std::string& line :
         {"10 REM " + stars, "20 REM " + blank, std::string("30 REM ** Generate by RUNLO **"),
          "40 REM " + blank, "50 REM " + stars, std::string("60 REM"),
          "70 SYMBOL AFTER " + std::to_string(first)})
        text += line + "\r\n";

    int lineNumber = 80;
    for (int code = first; code <= last; ++code, lineNumber += 10) {
        text += std::to_string(lineNumber) + " SYMBOL " + std::to_string(code);
        for (int row = 0; row < Glyph_Side; ++row)
            text += "," + std::to_string(rowByte(symbols.glyph(code), row));
        text += "\r\n";
    }
    return text;
}

std::vector<cpc::disc::FileForDisc> symbolDiscFiles(const SymbolSet& symbols,
                                                    const cpc::disc::ExportNames& names, int first,
                                                    int last) {
    return {{names.listing, cpc::disc::asciiFile(symbolListing(symbols, first, last))}};
}

} // namespace rune
