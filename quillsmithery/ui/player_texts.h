#pragma once

#include "quillsmithery/model/player.h"

#include <QString>
#include <QStringList>

// What the window and the command line say of a player that cannot be made, in the same words.
namespace quill::ui {

// The palette listings prismut writes beside a screen, as its own readers look for them.
inline const QStringList Screen_Listings{"SCRPAL.BAS", "LOADER.BAS", "PALETTE.BAS"};

inline QString backgroundFaultText(BackgroundFault fault) {
    return fault == BackgroundFault::NotModeZero
               ? "l'écran n'est pas en mode 0 (son listing de palette dit un autre MODE)."
               : "ce n'est pas un écran du CPC (16 Ko, avec ou sans en-tête AMSDOS).";
}

inline QString otherInksText(const std::vector<int>& pens) {
    QStringList names;
    for (const int pen : pens)
        names << QString::number(pen);
    if (pens.size() == 1)
        return QString("attention, l'encre du stylo %1 diffère de celle de la banque.")
            .arg(names.front());
    return QString("attention, les encres des stylos %1 diffèrent de celles de la banque.")
        .arg(names.join(", "));
}

// `name`: the animation played first.
inline QString playerFaultText(PlayerFault fault, const QString& name) {
    switch (fault) {
    case PlayerFault::NoAnimation:
        return "la banque n'a aucune animation à jouer.";
    case PlayerFault::OffScreen:
        return QString("la figure de « %1 » dépasserait le bord de l'écran.").arg(name);
    case PlayerFault::TooManyAnimations:
        return QString("la banque a plus de %1 animations : le lecteur en joue %1 au plus.")
            .arg(Most_Played_Animations);
    case PlayerFault::TooLarge:
        break;
    }
    const auto rooms = playerRooms();
    auto hex = [](int address) { return QString::number(address, 16).toUpper(); };
    return QString("les images des animations ne tiennent pas dans la mémoire que laisse le "
                   "lecteur (%1 octets au plus, de &%2 à &%3 puis de &%4 à &%5 : %6 images de "
                   "4 × 4 sprites, %7 de 2 × 2).")
        .arg(playerRoom())
        .arg(hex(rooms[0].start))
        .arg(hex(rooms[0].end - 1))
        .arg(hex(rooms[1].start))
        .arg(hex(rooms[1].end - 1))
        .arg(mostPlayerFrames({4, 4}))
        .arg(mostPlayerFrames({2, 2}));
}

} // namespace quill::ui
