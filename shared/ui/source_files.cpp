#include "source_files.h"

#include "platform/background_work.h"
#include "platform/desktop.h"
#include "platform/export_target.h"
#include "platform/file_io.h"
#include "shared/model/zx0.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

namespace cpc::ui {

using platform::Language;
using platform::cli::Option;

namespace {

bool isFrench(Language language) {
    return language == Language::French;
}

std::vector<SourceFile> filesFor(const std::vector<ByteBlock>& blocks, const QString& path,
                                 SourceNotation notation) {
    return sourceFiles(blocks, path.toStdString(), notation);
}

// Writes each file whole, after checking that none is the document or another output.
bool writeSourceFiles(QWidget* parent, platform::Desktop& desktop, const QString& opened,
                      const std::vector<SourceFile>& files, Language language,
                      const QString& errorTitle) {
    const bool french = isFrench(language);
    for (const SourceFile& file : files)
        if (!platform::mayExportTo(parent, desktop, QString::fromStdString(file.path), opened,
                                   errorTitle, language))
            return false;
    for (const SourceFile& file : files) {
        const QString path = QString::fromStdString(file.path);
        if (const auto result = platform::writeFileWhole(path, file.text); !result) {
            desktop.showMessage(
                parent, errorTitle,
                platform::failureText(french ? "Le source n'a pas été écrit : le fichier n'a "
                                               "pas pu être écrit."
                                             : "The source was not written: the file could not "
                                               "be written.",
                                      path, result.reason),
                platform::MessageIcon::Critical);
            return false;
        }
    }
    return true;
}

// Packs on a thread of its own while the window answers; nothing when the user cancelled.
template <typename Packed>
std::optional<Packed>
packedInBackground(QWidget* window, Language language,
                   const std::function<std::optional<Packed>(std::stop_token)>& pack) {
    std::optional<Packed> packed;
    if (!platform::workInBackground(
            window, language, isFrench(language) ? "Compression en ZX0…" : "Packing in ZX0...",
            [&](std::stop_token stop) { packed = pack(std::move(stop)); }))
        return std::nullopt;
    return packed;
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
        if (run.isSet("asm")) files = filesFor(outputs, run.value("asm"), assembler);
        if (run.isSet("c")) {
            const auto c = filesFor(outputs, run.value("c"), SourceNotation::C);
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

bool exportSource(QWidget* parent, platform::Desktop& desktop, const QString& opened,
                  std::vector<ByteBlock> blocks, bool packed, Language language,
                  const QString& errorTitle) {
    const bool french = isFrench(language);
    const QString title = french ? "Exporter pour un programme" : "Export as Source";
    const auto name = desktop.chooseFileToSave(
        parent,
        {title, french ? "Assembleur|*.asm|C|*.c" : "Assembler|*.asm|C|*.c", "*.asm", opened, {}});
    if (!name) return false;
    auto written = blocksPackedIf(parent, language, packed, std::move(blocks));
    if (!written) return false;
    const bool c = name->endsWith(".c", Qt::CaseInsensitive);
    return writeSourceFiles(parent, desktop, opened,
                            c ? filesFor(*written, *name, SourceNotation::C)
                              : filesFor(*written, *name, SourceNotation::Assembler),
                            language, errorTitle);
}

Zx0Items zx0Items(QWidget* window, platform::Desktop& desktop, std::function<QString()> opened,
                  Language language, const QString& errorTitle) {
    const bool french = isFrench(language);
    auto* packed = new QAction(QString(french ? "Compressé (&ZX0)" : "Compressed (&ZX0)"), window);
    packed->setObjectName("zx0");
    packed->setCheckable(true);
    const QString title = french ? "Exporter le décompresse&ur…" : "Export Deco&mpressor...";
    auto* decoder = new QAction(title, window);
    decoder->setObjectName("exportDecoder");
    QObject::connect(decoder, &QAction::triggered, window, [=, &desktop] {
        const QString document = opened();
        const auto name = desktop.chooseFileToSave(
            window, {QString(title).remove(u'&').remove(QChar(0x2026)).remove("..."),
                     french ? "Assembleur|*.asm" : "Assembler|*.asm",
                     "*.asm",
                     document,
                     {}});
        if (!name) return;
        writeSourceFiles(window, desktop, document,
                         {{name->toStdString(), zx0UnpackerSource(SourceNotation::Assembler)}},
                         language, errorTitle);
    });
    return {packed, decoder};
}

std::optional<std::vector<ByteBlock>> blocksPackedIf(QWidget* window, Language language,
                                                     bool packed, std::vector<ByteBlock> blocks) {
    if (!packed) return blocks;
    return packedInBackground<std::vector<ByteBlock>>(
        window, language, [&](std::stop_token stop) { return zx0Blocks(blocks, std::move(stop)); });
}

std::optional<std::vector<std::uint8_t>> filePackedIf(QWidget* window, Language language,
                                                      bool packed, std::vector<std::uint8_t> file) {
    if (!packed) return file;
    return packedInBackground<std::vector<std::uint8_t>>(
        window, language,
        [&](std::stop_token stop) { return zx0PackedFile(file, std::move(stop)); });
}

} // namespace cpc::ui
