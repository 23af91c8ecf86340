#include "animation_files.h"

#include "platform/file_io.h"
#include "quillsmithery/model/sprite_editor.h"

#include <QFileInfo>

namespace quill::ui {

namespace {

QString faultText(AnimationFault fault) {
    switch (fault) {
    case AnimationFault::BadName:
        return QString("le nom n'est pas un identifiant (une lettre, puis lettres, chiffres ou _, "
                       "%1 caractères au plus)")
            .arg(Longest_Animation_Name);
    case AnimationFault::BadFirstSprite:
        return QString("le premier sprite n'est pas un nombre de 1 à %1").arg(Last_Editable_Sprite);
    case AnimationFault::BadShape:
        return QString("la forme n'est pas LxH, de 1 à %1 chacun").arg(BlockShape::Max_Side);
    case AnimationFault::PastLastSprite:
        return QString("la dernière image dépasse le sprite %1").arg(Last_Editable_Sprite);
    case AnimationFault::NoDurations:
        return "il manque des champs : NOM PREMIER LxH loop|pingpong DURÉES";
    case AnimationFault::BadDurations:
        return QString("les durées ne sont pas des nombres de 1 à %1 séparés par des virgules")
            .arg(Longest_Frame_Duration);
    case AnimationFault::UnknownPlayback:
        return "la lecture n'est ni loop ni pingpong";
    case AnimationFault::DuplicateName:
        return "ce nom est déjà pris par une ligne précédente (majuscules comprises)";
    case AnimationFault::TooManyFields:
        return "trop de champs";
    case AnimationFault::LineTooLong:
        return QString("la ligne dépasse %1 caractères").arg(Animation_Line_Limit);
    }
    return {};
}

} // namespace

QString skippedLineText(const SkippedLine& line) {
    return QString("ligne %1 : %2").arg(line.line).arg(faultText(line.fault));
}

QString unreadText(const QString& reason) {
    return "le fichier n'a pas pu être lu : " + reason;
}

QString animationFilePath(const QString& bankPath) {
    return bankPath + ".anim";
}

AnimationsBeside readAnimationsBeside(const QString& bankPath) {
    const QString path = animationFilePath(bankPath);
    if (!QFileInfo::exists(path)) return {};
    QString reason;
    const auto bytes = platform::readFileStart(path, Animation_File_Limit + 1, &reason);
    AnimationsBeside beside;
    if (!bytes) {
        beside.unread = reason;
        return beside;
    }
    AnimationFile file = readAnimationFile(*bytes);
    if (file.tooLong) {
        beside.unread = QString("il dépasse %1 Mo").arg(Animation_File_Limit / (1024 * 1024));
        return beside;
    }
    return {std::move(file.animations), std::move(file.text), std::move(file.skipped), {}};
}

} // namespace quill::ui
