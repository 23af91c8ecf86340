#include "command_line.h"

#include "platform/command_line.h"
#include "platform/file_io.h"
#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_listing.h"
#include "runeloom/model/symbol_source.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/source_files.h"

namespace rune::cli {

using namespace platform::cli;

namespace {

const platform::ProgramIdentity Program{"Runeloom", "runeloom", platform::Language::English};

// The code of --first or --last, or `otherwise` when not given; nothing when it is not a code
// of the set.
std::optional<int> codeOption(const Run& run, const QString& option, int otherwise) {
    if (!run.isSet(option)) return otherwise;
    bool number = false;
    const int code = run.value(option).toInt(&number);
    if (number && isSymbolCode(code)) return code;
    return std::nullopt;
}

int exportSet(const Run& run, const QString& input) {
    const auto discNames = cpc::ui::discNames(run, Symbol_Disc_Names);
    if (!discNames || !cpc::ui::zx0HasSomethingToPack(run, {"asm", "c"})) return Usage;
    const auto first = codeOption(run, "first", First_Code);
    const auto last = codeOption(run, "last", Last_Code);
    if (!first || !last || *first > *last) {
        complain(QString("--first and --last are codes from %1 to %2, the first not after the last")
                     .arg(First_Code)
                     .arg(Last_Code));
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
    if (run.isSet("basic")) written &= run.write(run.value("basic"), symbolListing(*symbols));
    if (run.isSet("dsk"))
        written &= cpc::ui::writeDisc(run, run.value("dsk"), symbolDiscFiles(*symbols, *discNames));
    written &= cpc::ui::writeSources(run, symbolSourceBlocks(*symbols, *first, *last));
    return written ? Success : Refused;
}

} // namespace

std::vector<Command> programCommands() {
    std::vector<Command> commands{{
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
            cpc::ui::discNameOption(Program.language, "SYMBOLS.BAS → BASE.BAS"),
        },
        exportSet,
    }};
    auto& options = commands.front().options;
    for (Option& option : cpc::ui::sourceOptions(Program.language))
        options.push_back(std::move(option));
    options.push_back({{"first"}, "The first character of the source outputs (33).", "CODE"});
    options.push_back({{"last"}, "The last character of the source outputs (255).", "CODE"});
    return commands;
}

int runCommandLine(int argc, char* argv[]) {
    return runCommands(Program, programCommands(), argc, argv);
}

} // namespace rune::cli
