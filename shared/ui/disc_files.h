#pragma once

#include "platform/program.h"
#include "shared/disc/amsdos_disc.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class Desktop;
namespace cli {
class Run;
struct Option;
} // namespace cli
} // namespace platform

namespace cpc::ui {

using disc::FileForDisc;

// How a program speaks in the disc's dialogs and messages: its language, and the titles of its
// confirmations and failures (empty: the program's name).
struct DiscVoice {
    DiscVoice(platform::Language language, QString doneTitle = {}, QString errorTitle = {})
        : language(language), doneTitle(std::move(doneTitle)), errorTitle(std::move(errorTitle)) {}
    platform::Language language;
    QString doneTitle;
    QString errorTitle;
};

// Builds an export's files under the names given.
using DiscFilesMaker = std::function<std::vector<FileForDisc>(const disc::ExportNames&)>;
// Builds the text on using an export's files on the CPC, from the image's path and the names.
using DiscUseTextMaker = std::function<QString(const QString& path, const disc::ExportNames&)>;

// Asks for a .dsk image, new or existing, then for the CPC names of the files (those accepted for
// `document`, the window's file, the last time, else the defaults; each checked as AMSDOS takes
// it), and puts the files on it: an existing image keeps its
// other files, and each file of the same name is replaced after a question of its own (a No keeps
// it and writes the others; with several there, "Yes to All" and "No to All" answer for the ones
// after it too); a new name gets a blank DATA disc; the question says when the file
// is marked read-only. Confirms with the names written,
// or says why nothing was written (the image is then as it was). False when nothing was written.
// `useText`, when given, makes the text that follows the confirmation; `chooserTitle`, when given,
// titles the choice of the image in place of the export's own words.
bool exportToDisc(QWidget* parent, platform::Desktop& desktop, const QString& document,
                  const disc::ExportNames& defaults, const DiscFilesMaker& make,
                  const DiscVoice& voice, const DiscUseTextMaker& useText = {},
                  const QString& chooserTitle = {});
// The dialog of the CPC names an export of `document` writes, the empty ones of `defaults` left
// out, offering the names accepted for that document last time; nothing when it was cancelled.
std::optional<disc::ExportNames> askDiscNames(QWidget* parent, platform::Desktop& desktop,
                                              const QString& document,
                                              const disc::ExportNames& defaults,
                                              platform::Language language);
// Whether files marked read-only on the disc may be replaced (the user was asked) or stop the
// write.
enum class ReadOnlyFiles { Keep, Replace };

// Puts the files on the image at `path` (a blank DATA disc when there is none), replacing
// files of the same names without a question, as a build script wants; one writer at a time
// per image. The reason, in the program's language, when nothing was written; the image is
// then as it was.
std::optional<QString> putOnDisc(const QString& path, const std::vector<FileForDisc>& files,
                                 platform::Language language,
                                 ReadOnlyFiles readOnly = ReadOnlyFiles::Keep);
// putOnDisc for a command line: false, after saying why, when nothing was written.
bool writeDisc(const platform::cli::Run& run, const QString& path,
               const std::vector<FileForDisc>& files);

// Why the CPC could not take a typed name, in the program's language; empty when it can.
QString nameFaultText(disc::NameFault fault, platform::Language language);

// --disc-name BASE, whose help names the files `names` shows, such as "SPRITE.BIN → BASE.BIN".
platform::cli::Option discNameOption(platform::Language language, const QString& names);
// The names of the command's disc files: the defaults, or those of --disc-name; nothing, after
// saying why, when the base is not one the CPC takes.
std::optional<disc::ExportNames> discNames(const platform::cli::Run& run,
                                           const disc::ExportNames& defaults);

// "Disc written: SYMBOLS.BAS."
QString discWrittenText(const std::vector<FileForDisc>& files, platform::Language language);

// The name a loose file's AMSDOS header gives it: its own, when the CPC can take it.
std::optional<disc::AmsdosName> headerNameOf(const QString& path);

// Whether names[i] repeats one before it: AMSDOS does not tell case apart.
bool repeatsEarlier(const QStringList& names, qsizetype i);
// The files an export writes: the names `defaults` does not leave empty.
std::vector<std::string disc::ExportNames::*> namesWritten(const disc::ExportNames& defaults);

// The same as exportToDisc on an image already chosen; `useText`, when given, follows the
// confirmation (how to use the files on the CPC).
bool writeToDisc(QWidget* parent, platform::Desktop& desktop, const QString& path,
                 const std::vector<FileForDisc>& files, const DiscVoice& voice,
                 const QString& useText = {});

// Whether a file's records on a disc are what a reader wants of them.
using DiscRecordsCheck =
    std::function<bool(const cpc::disc::DiscFile&, std::span<const std::uint8_t> records)>;

// The records of a file on the DATA disc in image `path`: the first file `wanted` accepts, in
// directory order, whose records `usable` (when given) accepts too. Nothing, after telling the
// user why, when the image cannot be read or holds no such file (with an empty `missingText`, a
// missing file is not told).
std::optional<std::vector<std::uint8_t>>
readFromDisc(QWidget* parent, platform::Desktop& desktop, const QString& path,
             const std::function<bool(const cpc::disc::DiscFile&)>& wanted,
             const QString& missingText, const DiscVoice& voice,
             const DiscRecordsCheck& usable = {});

// Whether a chosen file is a disc image, by its extension.
bool isDiscImage(const QString& path);

} // namespace cpc::ui
