#include "command_line.h"

#include "platform/command_line.h"
#include "platform/file_io.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_loader_listing.h"
#include "shared/model/palette_basic.h"
#include "shared/ui/disc_files.h"

namespace quill::cli {

using namespace platform::cli;

namespace {

const platform::ProgramIdentity Program{"Quillsmithery", "quillsmithery",
                                        platform::Language::French};

int exportBank(const Run& run, const QString& input) {
    QString reason;
    const auto bytes = platform::readFileStart(input, Bank_File_Size + 1, &reason);
    if (!bytes) {
        complain(QString("%1 : %2").arg(input, reason));
        return Refused;
    }
    const auto contents = loadSpriteBank(*bytes);
    if (!contents) {
        complain(QString("%1 : le fichier n'est pas un format de banque reconnu.").arg(input));
        return Refused;
    }
    const SpriteBank& bank = contents->bank;
    bool written = true;
    if (run.isSet("basic")) written &= run.write(run.value("basic"), spriteLoaderListing(bank));
    if (run.isSet("binary")) written &= run.write(run.value("binary"), spriteBinaryFile(bank));
    if (run.isSet("palette"))
        written &= run.write(run.value("palette"), cpc::paletteBasicListing(contents->palette));
    if (run.isSet("dsk"))
        written &=
            cpc::ui::writeDisc(run, run.value("dsk"), spriteDiscFiles(bank, contents->palette));
    return written ? Success : Refused;
}

} // namespace

int runCommandLine(int argc, char* argv[]) {
    const std::vector<Command> commands{{
        "export",
        "écrit les exports d'une banque de sprites",
        "BANQUE.sbk",
        "la banque de sprites à exporter",
        {
            {{"basic"},
             "Le programme BASIC qui construit SPRITE.BIN sur le CPC.",
             "FICHIER.bas",
             Option::Role::Output},
            {{"binary"},
             "SPRITE.BIN, tel que le CPC l'enregistre.",
             "SPRITE.BIN",
             Option::Role::Output},
            {{"palette"},
             "La palette en une ligne BASIC d'INK.",
             "FICHIER.bas",
             Option::Role::Output},
            {{"dsk"},
             "Une image de disquette avec SPRITE.BIN, SPRITES.BAS et PALETTE.BAS.",
             "DISQUE.dsk",
             Option::Role::Output},
        },
        exportBank,
    }};
    return runCommands(Program, commands, argc, argv);
}

} // namespace quill::cli
