#include "system_texts.h"

#include <atomic>
#include <cerrno>
#include <system_error>

namespace platform {

namespace {

std::atomic<Language> System_Text_Language{Language::English};

bool inFrench() {
    return System_Text_Language.load() == Language::French;
}

} // namespace

void setSystemTextLanguage(Language language) {
    System_Text_Language.store(language);
}

QString systemReason(int error) {
    if (inFrench()) {
        switch (error) {
        case ENOENT:
            return QStringLiteral("Aucun fichier ou dossier de ce nom");
        case EACCES:
            return QStringLiteral("Permission refusée");
        case ENOSPC:
            return QStringLiteral("Plus de place sur le disque");
        case EROFS:
            return QStringLiteral("Système de fichiers en lecture seule");
        case EFBIG:
            return QStringLiteral("Fichier trop volumineux");
        case EISDIR:
            return QStringLiteral("C'est un dossier");
        default:
            break;
        }
    }
    return QString::fromStdString(std::generic_category().message(error));
}

QString notRegularFileReason() {
    return inFrench() ? QStringLiteral("Ce n'est pas un fichier ordinaire")
                      : QStringLiteral("Not a regular file");
}

QString noFifoReaderReason() {
    return inFrench() ? QStringLiteral("Aucun programme ne lit ce tube")
                      : QStringLiteral("No program is reading this FIFO");
}

} // namespace platform
