#include "command_line.h"

#include "platform/command_line.h"
#include "platform/file_io.h"
#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_listing.h"
#include "shared/ui/disc_files.h"

namespace rune::cli {

using namespace platform::cli;

namespace {

const platform::ProgramIdentity Program{"Runeloom", "runeloom", platform::Language::English};

int exportSet(const Run& run, const QString& input) {
    QString reason;
    const auto bytes = platform::readFileStart(input, Symbol_File_Size + 1, &reason);
    if (!bytes) {
        complain(QString("%1: %2").arg(input, reason));
        return Refused;
    }
    const auto symbols = loadSymbolSet(*bytes);
    if (!symbols) {
        complain(QString("%1: not a Runeloom symbol set (exactly 14,272 bytes of &FE and &FF)")
                     .arg(input));
        return Refused;
    }
    bool written = true;
    if (run.isSet("basic")) written &= run.write(run.value("basic"), symbolListing(*symbols));
    if (run.isSet("dsk"))
        written &= cpc::ui::writeDisc(run, run.value("dsk"), symbolDiscFiles(*symbols));
    return written ? Success : Refused;
}

} // namespace

int runCommandLine(int argc, char* argv[]) {
    const std::vector<Command> commands{{
        "export",
        "writes the SYMBOL listing of a symbol set",
        "SET.rlm",
        "the symbol set to export",
        {
            {{"basic"}, "The SYMBOL AFTER 33 listing.", "FILE.bas", Option::Role::Output},
            {{"dsk"},
             "A disc image with the listing as SYMBOLS.BAS.",
             "DISC.dsk",
             Option::Role::Output},
        },
        exportSet,
    }};
    return runCommands(Program, commands, argc, argv);
}

} // namespace rune::cli
