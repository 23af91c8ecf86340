#include "command_line.h"

#include "platform/command_line.h"
#include "platform/file_io.h"
#include "shared/model/palette_basic.h"
#include "shared/model/palette_file.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/source_files.h"

namespace huefold::cli {

using namespace platform::cli;

namespace {

const platform::ProgramIdentity Program{"Huefold", "huefold", platform::Language::English};

int exportPalette(const Run& run, const QString& input) {
    const auto discNames = cpc::ui::discNames(run, {{}, "PALETTE.BAS", {}});
    if (!discNames || !cpc::ui::zx0HasSomethingToPack(run, {"asm", "c"})) return Usage;
    QString reason;
    const auto bytes = platform::readFileStart(input, cpc::Pen::Count, &reason);
    if (!bytes) {
        complain(QString("%1: %2").arg(input, reason));
        return Refused;
    }
    // Read as the window's Load Colors reads, from the default pens.
    const cpc::PartlyLoadedPalette loaded = cpc::loadPaletteFilePartly(*bytes, cpc::Default_Inks);
    if (loaded.pensLoaded == 0) {
        complain(QString("%1: this file holds no colour (0 to 26)").arg(input));
        return Refused;
    }
    if (loaded.stoppedAtNonColor)
        complain(QString("%1: pens 0 to %2 were loaded; byte %3 is not a colour")
                     .arg(input)
                     .arg(loaded.pensLoaded - 1)
                     .arg(loaded.pensLoaded));
    bool written = true;
    if (run.isSet("basic"))
        written &= run.write(run.value("basic"), cpc::paletteBasicListing(loaded.palette));
    if (run.isSet("dsk"))
        written &=
            cpc::ui::writeDisc(run, run.value("dsk"),
                               {cpc::disc::paletteListingFile(loaded.palette, discNames->listing)});
    written &= cpc::ui::writeSources(run, cpc::paletteBlocks(loaded.palette));
    return written ? Success : Refused;
}

} // namespace

std::vector<Command> programCommands() {
    std::vector<Command> commands{{
        "export",
        "writes the INK listing of a palette file",
        "PALETTE.col",
        "the palette file to export",
        {
            {{"basic"}, "The one-line INK listing.", "FILE.bas", Option::Role::Output},
            {{"dsk"},
             "A disc image with the listing as PALETTE.BAS.",
             "DISC.dsk",
             Option::Role::Output},
            cpc::ui::discNameOption(platform::Language::English, "PALETTE.BAS → BASE.BAS"),
        },
        exportPalette,
    }};
    for (Option& option : cpc::ui::sourceOptions(Program.language))
        commands.front().options.push_back(std::move(option));
    return commands;
}

int runCommandLine(int argc, char* argv[]) {
    return runCommands(Program, programCommands(), argc, argv);
}

} // namespace huefold::cli
