#include "disc_files.h"

#include "platform/busy_cursor.h"
#include "platform/command_line.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/system_texts.h"
#include "shared/disc/image_lock.h"
#include "shared/ui/disc_image_file.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace cpc::ui {

using namespace cpc::disc;

namespace {

struct DiscTexts {
    QString replaceTitle, replaceQuestion, done, notWritten, notRead;
    QString notAnImage, notDataFormat, readFail, damaged, fullForOne, full, directoryFull, readOnly;
    QString inUse;
};

const DiscTexts& textsIn(platform::Language language) {
    static const DiscTexts french{
        "Remplacer un fichier",
        "La disquette contient déjà %1. Le remplacer ?",
        "Disquette écrite : %1.",
        "Rien n'a été écrit sur la disquette.",
        "La disquette n'a pas pu être lue.",
        "Ce fichier n'est pas une image de disquette (.dsk ou .dsk étendu).",
        "Cette disquette n'est pas au format DATA du CPC (40 pistes, secteurs &C1 à &C9).",
        "Un CPC ne peut pas lire le secteur %2 de la piste %1 de cette disquette : AMSDOS s'y "
        "arrête sur « %3 ».",
        "Le catalogue de cette disquette est abîmé.",
        "La disquette est pleine : ce fichier n'y tient pas.",
        "La disquette est pleine : ces fichiers n'y tiennent pas.",
        "Le catalogue de la disquette est plein (64 entrées).",
        "En lecture seule sur la disquette : %1.",
        "Un autre programme écrit sur cette disquette depuis plus de 10 secondes.",
    };
    static const DiscTexts english{
        "Replace a File",
        "The disc already holds %1. Replace it?",
        "Disc written: %1.",
        "Nothing was written on the disc.",
        "The disc could not be read.",
        "This file is not a disc image (.dsk or extended .dsk).",
        "This disc is not in the CPC's DATA format (40 tracks, sectors &C1 to &C9).",
        "A CPC cannot read sector %2 of track %1 on this disc: AMSDOS stops there with \"%3\".",
        "The directory of this disc is damaged.",
        "The disc is full: this file does not fit on it.",
        "The disc is full: these files do not fit on it.",
        "The directory of the disc is full (64 entries).",
        "Read-only on the disc: %1.",
        "Another program has been writing on this disc for more than 10 seconds.",
    };
    return language == platform::Language::French ? french : english;
}

QString imageFaultText(const DiscTexts& texts, const ImageError& error, const QString& what,
                       const QString& path) {
    switch (error.fault) {
    case ImageFault::NotAnImage:
        return texts.notAnImage + "\n\n" + what;
    case ImageFault::NotDataFormat:
        return texts.notDataFormat + "\n\n" + what;
    case ImageFault::ReadFail:
        return texts.readFail.arg(QString::number(error.track),
                                  QString("&%1").arg(error.sectorId, 2, 16, QChar('0')).toUpper(),
                                  QString::fromStdString(error.reason)) +
               "\n\n" + what;
    case ImageFault::Unreadable:
    case ImageFault::Unwritable:
        break;
    }
    return platform::failureText(what, path, QString::fromStdString(error.reason));
}

} // namespace

std::optional<disc::AmsdosName> headerNameOf(const QString& path) {
    return disc::amsdosName(QFileInfo(path).fileName().toStdString());
}

bool repeatsEarlier(const QStringList& names, qsizetype i) {
    return std::any_of(names.begin(), names.begin() + i, [&](const QString& before) {
        return before.compare(names[i], Qt::CaseInsensitive) == 0;
    });
}

std::vector<std::string ExportNames::*> namesWritten(const ExportNames& defaults) {
    std::vector<std::string ExportNames::*> written;
    for (auto field : {&ExportNames::binary, &ExportNames::listing, &ExportNames::palette,
                       &ExportNames::routine})
        if (!(defaults.*field).empty()) written.push_back(field);
    return written;
}

bool isDiscImage(const QString& path) {
    return QFileInfo(path).suffix().compare("dsk", Qt::CaseInsensitive) == 0;
}

namespace {

// The disc in the image at `path`, or a blank one for a new image; or why it cannot be used.
std::variant<DataDisc, QString> discAt(const QString& path, const DiscTexts& texts) {
    if (!QFileInfo::exists(path)) return DataDisc::blank();
    auto loaded = loadDiscImage(path);
    if (const auto* error = std::get_if<ImageError>(&loaded))
        return imageFaultText(texts, *error, texts.notWritten, path);
    return std::get<DataDisc>(std::move(loaded));
}

QStringList namesOf(const std::vector<FileForDisc>& files) {
    QStringList names;
    for (const FileForDisc& file : files)
        names << QString::fromStdString(amsdosName(file.name).value().text());
    return names;
}

// The names of `files` that the disc holds already (user 0), and those of them marked read-only.
struct Replaced {
    QStringList all, readOnly;
};

Replaced replacedBy(const std::vector<FileForDisc>& files, const std::vector<DiscFile>& present) {
    Replaced replaced;
    for (const QString& name : namesOf(files))
        for (const DiscFile& file : present)
            if (file.user == 0 && QString::fromStdString(file.name.text()) == name) {
                replaced.all << name;
                if (file.readOnly) replaced.readOnly << name;
            }
    return replaced;
}

// The time a CP/M Plus disc stamps a file written now with: the local time, as a CPC's clock keeps
// it.
CpmTime stampNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return {static_cast<int>(QDate(1978, 1, 1).daysTo(now.date()) + 1), now.time().hour(),
            now.time().minute()};
}

} // namespace

std::optional<QString> putOnDisc(const QString& path, const std::vector<FileForDisc>& files,
                                 platform::Language language, ReadOnlyFiles readOnly) {
    const DiscTexts& texts = textsIn(language);
    // Held from the read to the rename, so that a writer beside us waits, then reads what we left.
    auto lock = ImageLock::acquire(platform::resolvedPath(path).toStdString());
    if (const auto* failure = std::get_if<LockFailure>(&lock))
        return failure->busy ? texts.inUse + "\n\n" + texts.notWritten
                             : platform::failureText(texts.notWritten, path,
                                                     platform::systemReason(failure->error));
    auto found = discAt(path, texts);
    if (const auto* why = std::get_if<QString>(&found)) return *why;
    DataDisc& disc = std::get<DataDisc>(found);
    const auto listed = listFiles(disc);
    if (std::holds_alternative<DiscFault>(listed)) return texts.damaged + "\n\n" + texts.notWritten;
    const Replaced replaced = replacedBy(files, std::get<std::vector<DiscFile>>(listed));
    const CpmTime now = stampNow();
    if (readOnly == ReadOnlyFiles::Keep && !replaced.readOnly.isEmpty())
        return texts.readOnly.arg(replaced.readOnly.join(", ")) + "\n\n" + texts.notWritten;
    for (const FileForDisc& file : files) {
        if (const auto fault = writeFile(disc, *amsdosName(file.name), file.contents, now)) {
            const QString& full = files.size() == 1 ? texts.fullForOne : texts.full;
            const QString& why = *fault == DiscFault::DiscFull        ? full
                                 : *fault == DiscFault::DirectoryFull ? texts.directoryFull
                                                                      : texts.damaged;
            return why + "\n\n" + texts.notWritten;
        }
    }
    if (const auto error = saveDiscImage(path, disc))
        return imageFaultText(texts, *error, texts.notWritten, path);
    return std::nullopt;
}

bool writeDisc(const platform::cli::Run& run, const QString& path,
               const std::vector<FileForDisc>& files) {
    if (const auto why = putOnDisc(path, files, run.language())) {
        platform::cli::complain(QString("%1: %2").arg(path, why->simplified()));
        return false;
    }
    run.tell(discWrittenText(files, run.language()));
    return true;
}

QString nameFaultText(NameFault fault, platform::Language language) {
    const bool french = language == platform::Language::French;
    switch (fault) {
    case NameFault::None:
        break;
    case NameFault::Empty:
        return french ? "le nom est vide" : "the name is empty";
    case NameFault::TooLong:
        return french ? "AMSDOS prend 8 caractères au plus, puis 3 d'extension"
                      : "AMSDOS takes 8 characters at most, then 3 of extension";
    case NameFault::Character:
        return french ? "AMSDOS refuse les espaces, les accents et < > . , ; : = ? * [ ] | / \\ \""
                      : "AMSDOS refuses blanks, accents and < > . , ; : = ? * [ ] | / \\ \"";
    }
    return {};
}

platform::cli::Option discNameOption(platform::Language language, const QString& names) {
    return {{"disc-name"},
            language == platform::Language::French
                ? "Le nom des fichiers de --dsk (8 caractères au plus) : " + names + "."
                : "The name of the files of --dsk (8 characters at most): " + names + ".",
            "BASE"};
}

std::optional<ExportNames> discNames(const platform::cli::Run& run, const ExportNames& defaults) {
    if (!run.isSet("disc-name")) return defaults;
    const QString base = run.value("disc-name");
    const bool french = run.language() == platform::Language::French;
    const auto refuse = [&](const QString& why) {
        platform::cli::complain(
            QString(french ? "--disc-name %1 : %2" : "--disc-name %1: %2").arg(base, why));
        return std::nullopt;
    };
    const NameFault fault = baseNameFault(base.toStdString());
    if (fault != NameFault::None) return refuse(nameFaultText(fault, run.language()));
    const ExportNames names = exportNames(base.toStdString(), defaults);
    // A base of 8 ending in PAL names the listing and the palette listing alike.
    QStringList written;
    for (auto field : namesWritten(defaults))
        written << QString::fromStdString(names.*field);
    for (qsizetype i = 0; i < written.size(); ++i)
        if (repeatsEarlier(written, i))
            return refuse(
                QString(french ? "deux fichiers s'appelleraient %1" : "two files would be named %1")
                    .arg(written[i]));
    return names;
}

QString discWrittenText(const std::vector<FileForDisc>& files, platform::Language language) {
    return textsIn(language).done.arg(namesOf(files).join(", "));
}

bool writeToDisc(QWidget* parent, platform::Desktop& desktop, const QString& path,
                 const std::vector<FileForDisc>& files, const DiscVoice& voice,
                 const QString& useText) {
    const DiscTexts& texts = textsIn(voice.language);
    const auto fail = [&](const QString& text) {
        desktop.showMessage(parent, voice.errorTitle, text, platform::MessageIcon::Critical);
        return false;
    };
    const auto found = discAt(path, texts);
    if (const auto* why = std::get_if<QString>(&found)) return fail(*why);
    const auto listed = listFiles(std::get<DataDisc>(found));
    if (std::holds_alternative<DiscFault>(listed))
        return fail(texts.damaged + "\n\n" + texts.notWritten);

    // One question per file already there: a No keeps that one and writes the others. When
    // several are, each question may answer for the ones after it too.
    const Replaced replaced = replacedBy(files, std::get<std::vector<DiscFile>>(listed));
    std::optional<bool> forAll;
    const auto replaces = [&](const QString& question) {
        if (forAll) return *forAll;
        if (replaced.all.size() == 1) return desktop.askYesNo(parent, texts.replaceTitle, question);
        const platform::YesNoAll answer =
            desktop.askYesNoToAll(parent, texts.replaceTitle, question);
        const bool yes =
            answer == platform::YesNoAll::Yes || answer == platform::YesNoAll::YesToAll;
        if (answer == platform::YesNoAll::YesToAll || answer == platform::YesNoAll::NoToAll)
            forAll = yes;
        return yes;
    };
    std::vector<FileForDisc> kept;
    const QStringList names = namesOf(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (replaced.all.contains(names[i])) {
            QString question = texts.replaceQuestion.arg(names[i]);
            if (replaced.readOnly.contains(names[i]))
                question += "\n\n" + texts.readOnly.arg(names[i]);
            if (!replaces(question)) continue;
        }
        kept.push_back(files[i]);
    }
    if (kept.empty()) return false;
    std::optional<QString> why;
    {
        // The write may wait for another program's on the same image.
        platform::BusyCursor busy;
        why = putOnDisc(path, kept, voice.language, ReadOnlyFiles::Replace);
    }
    if (why) return fail(*why);
    QString done = discWrittenText(kept, voice.language);
    if (!useText.isEmpty()) done += "\n\n" + useText;
    desktop.showMessage(parent, voice.doneTitle, done, platform::MessageIcon::None);
    return true;
}

std::optional<std::vector<std::uint8_t>>
readFromDisc(QWidget* parent, platform::Desktop& desktop, const QString& path,
             const std::function<bool(const DiscFile&)>& wanted, const QString& missingText,
             const DiscVoice& voice, const DiscRecordsCheck& usable) {
    const DiscTexts& texts = textsIn(voice.language);
    const auto fail = [&](const QString& text) {
        desktop.showMessage(parent, voice.errorTitle, text, platform::MessageIcon::Critical);
        return std::nullopt;
    };
    const auto loaded = loadDiscImage(path);
    if (const auto* error = std::get_if<ImageError>(&loaded))
        return fail(imageFaultText(texts, *error, texts.notRead, path));
    const DataDisc& disc = std::get<DataDisc>(loaded);
    const auto listed = listFiles(disc);
    if (std::holds_alternative<DiscFault>(listed)) return fail(texts.damaged);
    for (const DiscFile& file : std::get<std::vector<DiscFile>>(listed)) {
        if (file.user != 0 || !wanted(file)) continue;
        auto read = readFile(disc, file.name);
        auto* records = std::get_if<std::vector<std::uint8_t>>(&read);
        if (records && (!usable || usable(file, *records))) return std::move(*records);
    }
    if (missingText.isEmpty()) return std::nullopt;
    return fail(missingText);
}

} // namespace cpc::ui
