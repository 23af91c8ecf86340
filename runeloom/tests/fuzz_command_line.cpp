// runeloom's command line on arguments of the input, beside a symbol set and a disc image.
#include "shared/tests/fuzz_command_line.h"

#include "runeloom/cli/command_line.h"
#include "runeloom/model/symbol_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzCommandLine(
        data, size, "runeloom", rune::cli::runCommandLine, [](const fuzzing::FuzzFolder& folder) {
            rune::SymbolSet symbols;
            symbols.glyph(65)[3] = 1;
            folder.write("set.rlm", rune::saveSymbolSet(symbols));
            folder.write("disc.dsk", cpc::disc::newImageBytes(cpc::disc::DataDisc::blank()));
        });
    return 0;
}
