// huefold's command line on arguments of the input, beside a palette file and a disc image.
#include "shared/tests/fuzz_command_line.h"

#include "huefold/cli/command_line.h"
#include "shared/model/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzCommandLine(
        data, size, "huefold", huefold::cli::runCommandLine, [](const fuzzing::FuzzFolder& folder) {
            folder.write("palette.col", cpc::savePaletteFile(cpc::Default_Inks));
            folder.write("disc.dsk", cpc::disc::newImageBytes(cpc::disc::DataDisc::blank()));
        });
    return 0;
}
