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

// Writes one output whole; false, after saying so, when it could not be.
bool writeOutput(const QCommandLineParser& line, const QString& path,
                 std::span<const std::uint8_t> bytes) {
    const auto result = platform::writeFileWhole(path, bytes);
    if (!result) {
        complain(QString("%1 n'a pas été écrit : %2").arg(path, result.reason));
        return false;
    }
    tell(line, QString("%1 écrit").arg(path));
    return true;
}

bool writeOutput(const QCommandLineParser& line, const QString& path, std::string_view text) {
    return writeOutput(line, path,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

int exportBank(const QCommandLineParser& line, const QString& input) {
    const QStringList outputs{"basic", "binary", "palette", "dsk"};
    if (std::none_of(outputs.begin(), outputs.end(),
                     [&](const QString& o) { return line.isSet(o); })) {
        complain("rien à écrire : --basic, --binary, --palette ou --dsk (voir --help)");
        return Usage;
    }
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
    if (line.isSet("basic"))
        written &= writeOutput(line, line.value("basic"), spriteLoaderListing(bank));
    if (line.isSet("binary"))
        written &= writeOutput(line, line.value("binary"), spriteBinaryFile(bank));
    if (line.isSet("palette"))
        written &=
            writeOutput(line, line.value("palette"), cpc::paletteBasicListing(contents->palette));
    if (line.isSet("dsk")) {
        const auto files = spriteDiscFiles(bank, contents->palette);
        if (const auto why = cpc::ui::putOnDisc(line.value("dsk"), files, Program.language)) {
            complain(QString("%1 : %2").arg(line.value("dsk"), why->simplified()));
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
        "écrit les exports d'une banque de sprites",
        "BANQUE.sbk",
        "la banque de sprites à exporter",
        {
            {{"basic"}, "Le programme BASIC qui construit SPRITE.BIN sur le CPC.", "FICHIER.bas"},
            {{"binary"}, "SPRITE.BIN, tel que le CPC l'enregistre.", "SPRITE.BIN"},
            {{"palette"}, "La palette en une ligne BASIC d'INK.", "FICHIER.bas"},
            {{"dsk"},
             "Une image de disquette avec SPRITE.BIN, SPRITES.BAS et PALETTE.BAS.",
             "DISQUE.dsk"},
        },
        exportBank,
    }};
    return runCommands(Program, commands, argc, argv);
}

} // namespace quill::cli
