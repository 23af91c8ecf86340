#pragma once

#include <QString>

// The editor's words that both its window and its file commands show.
namespace quill::ui {

inline const QString Done_Title = "Terminé";
inline const QString Error_Title = "Erreur";
inline const QString Listing_Dialog_Title = "Générer le code Basic";
inline const QString Listing_Not_Written_Text =
    "Le code Basic n'a pas été généré : le fichier n'a pas pu être écrit.";
inline const QString No_Animation_Text = "Le sprite en cours n'appartient à aucune animation.";

} // namespace quill::ui
