// Build step: writes header.hdr, the disc header the converter puts in front of every screen
// file: a 16 KB binary that loads at &C000, so that LOAD"name.BIN" shows the picture.
//   make_screen_header <header.hdr>
#include "shared/model/amsdos_header.h"

#include <fstream>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: make_screen_header <header.hdr>\n";
        return 2;
    }
    const auto header =
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0x0000, 0x4000});
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header.data()),
              static_cast<std::streamsize>(header.size()));
    out.close(); // the buffer reaches the disc here, where a full disc shows
    if (!out) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
