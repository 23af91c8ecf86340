// Any text as a name typed for a disc: every name taken is one a BASIC string and an AMSDOS
// directory entry can hold (printable 7-bit characters, no quote, 8 + 3, upper case), reads back
// as itself, and goes on a disc and off it again; a base taken gives an export's three names, each
// taken, none twice but for the palette listing of a base of 8 ending in PAL (refused where a
// command is given one).
#include "shared/disc/amsdos_disc.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace cpc::disc;

bool holdable(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
        return c > ' ' && c < 127 && c != '"' && !(c >= 'a' && c <= 'z');
    });
}

void checkName(std::string_view typed) {
    const auto name = amsdosName(typed);
    if (name.has_value() != (amsdosNameFault(typed) == NameFault::None)) std::abort();
    if (!name) return;
    const std::string text = name->text();
    const std::size_t dot = text.find('.');
    const std::string_view base = std::string_view(text).substr(0, dot);
    const std::string_view extension =
        dot == std::string::npos ? std::string_view() : std::string_view(text).substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3 || !holdable(base) ||
        !holdable(extension))
        std::abort();
    if (amsdosName(text) != name) std::abort();
    DataDisc disc = DataDisc::blank();
    const std::vector<std::uint8_t> contents(200, 0x41);
    if (writeFile(disc, *name, contents)) std::abort();
    const auto files = listFiles(disc);
    const auto* listed = std::get_if<std::vector<DiscFile>>(&files);
    if (!listed || listed->size() != 1 || listed->front().name != *name) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    checkName(typed);
    if (baseNameFault(typed) != NameFault::None) return 0;
    if (amsdosNameFault(typed) != NameFault::None) std::abort();
    static const ExportNames defaults{"SCREEN.BIN", "LOADER.BAS", "SCRPAL.BAS"};
    const ExportNames names = exportNames(typed, defaults);
    for (const std::string* name : {&names.binary, &names.listing, &names.palette}) {
        if (!amsdosName(*name)) std::abort();
        checkName(*name);
    }
    if (*amsdosName(names.binary) == *amsdosName(names.listing) ||
        *amsdosName(names.binary) == *amsdosName(names.palette))
        std::abort();
    // Only a base of 8 ending in PAL names the palette listing as the listing, which the
    // command lines and the dialog then refuse.
    const std::string upper = amsdosName(names.listing)->text();
    if (*amsdosName(names.listing) == *amsdosName(names.palette) &&
        !(upper.size() == 12 && upper.compare(5, 3, "PAL") == 0))
        std::abort();
    return 0;
}
