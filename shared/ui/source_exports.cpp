#include "platform/background_work.h"
#include "platform/desktop.h"
#include "platform/export_target.h"
#include "platform/file_io.h"
#include "shared/model/zx0.h"
#include "shared/ui/source_files.h"

#include <QAction>
#include <QWidget>

// The windows' exports of sources, apart from the command lines' in source_files.cpp, which link
// no Qt Widgets.

namespace cpc::ui {

using platform::Language;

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
