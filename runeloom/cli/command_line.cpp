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

int exportSet(const QCommandLineParser& line, const QString& input) {
    if (!line.isSet("basic") && !line.isSet("dsk")) {
        complain("nothing to write: --basic or --dsk (see --help)");
        return Usage;
    }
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
    if (line.isSet("basic")) {
        const auto result = platform::writeFileWhole(line.value("basic"), symbolListing(*symbols));
        if (result)
            tell(line, QString("%1 written").arg(line.value("basic")));
        else
            complain(QString("%1 was not written: %2").arg(line.value("basic"), result.reason));
        written &= bool(result);
    }
    if (line.isSet("dsk")) {
        const auto files = symbolDiscFiles(*symbols);
        if (const auto why = cpc::ui::putOnDisc(line.value("dsk"), files, Program.language)) {
            complain(QString("%1: %2").arg(line.value("dsk"), why->simplified()));
            written = false;
        } else {
            tell(line, cpc::ui::discWrittenText(files, Program.language));
        }
    }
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
            {{"basic"}, "The SYMBOL AFTER 33 listing.", "FILE.bas"},
            {{"dsk"}, "A disc image with the listing as SYMBOLS.BAS.", "DISC.dsk"},
        },
        exportSet,
    }};
    return runCommands(Program, commands, argc, argv);
}

} // namespace rune::cli
