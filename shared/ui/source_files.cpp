#include "source_files.h"

#include "shared/model/zx0.h"

#include <algorithm>

namespace cpc::ui {

using platform::Language;
using platform::cli::Option;

namespace {

bool isFrench(Language language) {
    return language == Language::French;
}

} // namespace

std::vector<Option> sourceOptions(Language language) {
    const bool french = isFrench(language);
    return {
        {{"asm"},
         french ? "Le source assembleur des données, pour pasmo et z80asm (defb 0c0h)."
                : "The data as assembler source, for pasmo and z80asm (defb 0c0h).",
         french ? "FICHIER.asm" : "FILE.asm",
         Option::Role::Output},
        {{"c"},
         french ? "Les données en C, pour sdcc : SORTIE.c et sa déclaration SORTIE.h "
                  "(SORTIE ou SORTIE.c)."
                : "The data as C, for sdcc: OUT.c and its declarations in OUT.h (OUT or "
                  "OUT.c).",
         french ? "SORTIE" : "OUT",
         Option::Role::Output,
         {".c", ".h"}},
        {{"scene"},
         french ? "L'assembleur dans la notation du CPC (&C0)."
                : "The assembler in the CPC's notation (&C0).",
         {}},
        {{"scene-hash"},
         french ? "L'assembleur dans la notation du CPC avec # (#C0)."
                : "The assembler in the CPC's notation with # (#C0).",
         {}},
        {{"zx0"},
         french ? "Les binaires, écrans et sources compressés en ZX0 (nom_zx0 et nom_size, la "
                  "taille décompressée)."
                : "The binaries, screens and sources packed in ZX0 (name_zx0, and name_size, "
                  "the unpacked size).",
         {}},
        {{"decoder"},
         french ? "Le décompresseur ZX0 en assembleur Z80 (HL la source, DE la destination)."
                : "The ZX0 unpacker as Z80 assembler (HL the source, DE the destination).",
         french ? "FICHIER.asm" : "FILE.asm",
         Option::Role::Extra},
    };
}

bool writeSources(const platform::cli::Run& run, const std::vector<ByteBlock>& blocks) {
    const SourceNotation assembler = run.isSet("scene-hash") ? SourceNotation::SceneHash
                                     : run.isSet("scene")    ? SourceNotation::SceneAmpersand
                                                             : SourceNotation::Assembler;
    std::vector<SourceFile> files;
    // Packed only for a source: packing a screen takes most of a second.
    if (run.isSet("asm") || run.isSet("c")) {
        const std::vector<ByteBlock> outputs = run.isSet("zx0") ? zx0Blocks(blocks) : blocks;
        if (run.isSet("asm"))
            files = sourceFiles(outputs, run.value("asm").toStdString(), assembler);
        if (run.isSet("c")) {
            const auto c = sourceFiles(outputs, run.value("c").toStdString(), SourceNotation::C);
            files.insert(files.end(), c.begin(), c.end());
        }
    }
    if (run.isSet("decoder"))
        files.push_back({run.value("decoder").toStdString(), zx0UnpackerSource(assembler)});
    bool written = true;
    for (const SourceFile& file : files)
        written &= run.write(QString::fromStdString(file.path), file.text);
    return written;
}

bool zx0HasSomethingToPack(const platform::cli::Run& run, const QStringList& packed) {
    if (!run.isSet("zx0") ||
        std::any_of(packed.begin(), packed.end(), [&](const QString& o) { return run.isSet(o); }))
        return true;
    const bool french = isFrench(run.language());
    QString list;
    for (qsizetype i = 0; i < packed.size(); ++i) {
        if (i > 0) list += i + 1 < packed.size() ? ", " : french ? " ou " : " or ";
        list += "--" + packed[i];
    }
    const QString text = french ? "--zx0 : rien à compresser, il lui faut %1"
                                : "--zx0: nothing to pack, it needs %1";
    platform::cli::complain(text.arg(list));
    return false;
}

std::vector<std::uint8_t> binaryOutput(const platform::cli::Run& run,
                                       std::vector<std::uint8_t> file) {
    if (!run.isSet("zx0")) return file;
    return zx0PackedFile(file);
}

} // namespace cpc::ui
