// Build step: turns the reference set drawn as text into the symbol-set file the designer's
// Reset reads.   make_symbol_file <drawing.txt> <set.rlm>
#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_text.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: make_symbol_file <drawing.txt> <set.rlm>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const auto parsed = rune::parseSymbolText(text.str());
    if (const auto* fault = std::get_if<std::string>(&parsed)) {
        std::cerr << argv[1] << ": " << *fault << "\n";
        return 1;
    }
    const auto bytes = rune::saveSymbolSet(std::get<rune::SymbolSet>(parsed));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close(); // the buffer reaches the disc here, where a full disc shows
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
