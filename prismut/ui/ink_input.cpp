#include "ink_input.h"

#include "platform/file_io.h"
#include "shared/model/bank_palette.h"
#include "shared/model/ink_choices.h"

namespace prism::ui {

InkFile readInkFile(const QString& path) {
    QString reason;
    // One byte more than a bank, so that a longer file shows and is refused.
    const auto bytes = platform::readFileStart(path, cpc::Bank_File_Size + 1, &reason);
    if (!bytes) return {std::nullopt, reason};
    if (auto inks = cpc::inksOfFile(*bytes)) return {inks, {}};
    return {std::nullopt, "le fichier n'est ni une palette .col ni une banque de sprites .sbk"};
}

} // namespace prism::ui
