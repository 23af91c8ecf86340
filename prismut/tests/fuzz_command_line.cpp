// prismut's command line on arguments of the input, beside a picture, the screen header
// template, the inks of a palette file and of a bank, and a disc image.
#include "shared/tests/fuzz_command_line.h"

#include "prismut/cli/command_line.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/bank_palette.h"
#include "shared/model/palette_file.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzCommandLine(
        data, size, "prismut", prism::cli::runCommandLine, [](const fuzzing::FuzzFolder& folder) {
            QImage picture(8, 6, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            picture.setPixel(2, 3, qRgb(250, 20, 20));
            picture.save(folder.path("picture.png"));
            const auto header =
                cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0xC000});
            folder.write("header.hdr", header);
            const auto inks = cpc::savePaletteFile(cpc::Default_Inks);
            folder.write("inks.col", inks);
            fuzzing::Bytes bank(cpc::Bank_Signature.begin(), cpc::Bank_Signature.end());
            bank.insert(bank.end(), inks.begin(), inks.begin() + cpc::Pen::Count);
            bank.resize(cpc::Bank_File_Size);
            folder.write("bank.sbk", bank);
            folder.write("disc.dsk", cpc::disc::newImageBytes(cpc::disc::DataDisc::blank()));
        });
    return 0;
}
