// quillsmithery's command line on arguments of the input, beside a bank, a sheet and a disc
// image.
#include "shared/tests/fuzz_command_line.h"

#include "quillsmithery/cli/command_line.h"
#include "quillsmithery/model/bank_file.h"

#include <QBuffer>
#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzCommandLine(
        data, size, "quillsmithery", quill::cli::runCommandLine,
        [](const fuzzing::FuzzFolder& folder) {
            quill::SpriteBank bank{};
            bank[1][5] = quill::Pen(3);
            folder.write("bank.sbk", quill::saveSpriteBank(bank, cpc::Default_Inks));
            QImage sheet(16, 16, QImage::Format_RGB32);
            sheet.fill(Qt::blue);
            sheet.setPixel(3, 4, qRgb(255, 255, 0));
            sheet.save(folder.path("sheet.png"));
            folder.write("disc.dsk", cpc::disc::newImageBytes(cpc::disc::DataDisc::blank()));
        });
    return 0;
}
