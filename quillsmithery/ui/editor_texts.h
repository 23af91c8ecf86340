#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The editor's words that both its window and its file commands show.
namespace quill::ui {

inline const QString Done_Title = "Terminé";
inline const QString Error_Title = "Erreur";
inline const QString Listing_Dialog_Title = "Générer le code Basic";
inline const QString Listing_Not_Written_Text =
    "Le code Basic n'a pas été généré : le fichier n'a pas pu être écrit.";
inline const QString No_Animation_Text = "Le sprite en cours n'appartient à aucune animation.";

// The question before sprites that are not empty are replaced by `replacement` ("une copie de
// l'image en cours"), in the singular for one sprite.
inline QString notEmptyQuestion(const std::vector<int>& sprites, const QString& replacement) {
    QStringList numbers;
    for (const int sprite : sprites)
        numbers.append(QString::number(sprite));
    return QString(sprites.size() == 1 ? "Le sprite %1 n'est pas vide. Le remplacer par %2 ?"
                                       : "Les sprites %1 ne sont pas vides. Les remplacer par %2 ?")
        .arg(numbers.join(", "), replacement);
}

} // namespace quill::ui
