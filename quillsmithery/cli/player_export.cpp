#include "player_export.h"

#include "platform/file_io.h"
#include "shared/model/amsdos_header.h"
#include "shared/ui/listing_beside.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace quill::cli {

using namespace platform::cli;

namespace {

// The listings prismut writes beside a screen, as its own readers look for them.
const QStringList Screen_Listings{"SCRPAL.BAS", "LOADER.BAS", "PALETTE.BAS"};

// --at X,Y: a Mode 0 pixel across (0..159, the byte of the pair it is in), a line down (0..199).
std::optional<PlayerPlace> placeOf(const QString& text) {
    static const QRegularExpression form("^\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*$");
    const auto match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int x = match.captured(1).toInt(), y = match.captured(2).toInt();
    if (x >= 2 * Player_Screen_Bytes || y >= Player_Screen_Lines) return std::nullopt;
    return PlayerPlace{x / 2, y};
}

// The animations as the player takes them: the one --animation names (in any case) first, the
// others after it in the file's order, round to the one before it.
std::optional<std::vector<Animation>> playedOrder(const Run& run,
                                                  const std::vector<Animation>& animations) {
    auto first = animations.begin();
    if (run.isSet("animation")) {
        const QString name = run.value("animation");
        first = std::find_if(animations.begin(), animations.end(), [&](const Animation& a) {
            return QString::fromStdString(a.name).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (first == animations.end()) {
            complain(QString("--animation : aucune animation « %1 » dans le fichier des "
                             "animations.")
                         .arg(name));
            return std::nullopt;
        }
    }
    std::vector<Animation> order(first, animations.end());
    order.insert(order.end(), animations.begin(), first);
    return order;
}

// The background --background names, with a warning for pens its listing inks otherwise.
std::optional<PlayerScreen> backgroundOf(const QString& path, const Palette& palette) {
    QString reason;
    const auto bytes =
        platform::readFileStart(path, cpc::Amsdos_Header_Size + Player_Screen_Size + 1, &reason);
    if (!bytes) {
        complain(QString("--background %1 : %2").arg(path, reason));
        return std::nullopt;
    }
    const auto listing = cpc::ui::paletteListingBeside(path, Screen_Listings);
    const auto read = playerBackground(*bytes, listing ? std::optional<std::string_view>(*listing)
                                                       : std::nullopt);
    if (const auto* fault = std::get_if<BackgroundFault>(&read)) {
        complain(QString("--background %1 : %2")
                     .arg(path, *fault == BackgroundFault::NotModeZero
                                    ? "l'écran n'est pas en mode 0 (son listing de palette dit "
                                      "un autre MODE)."
                                    : "ce n'est pas un écran du CPC (16 Ko, avec ou sans en-tête "
                                      "AMSDOS)."));
        return std::nullopt;
    }
    if (listing) {
        const auto pens = pensOfOtherInks(palette, *listing);
        if (!pens.empty()) {
            QStringList names;
            for (const int pen : pens)
                names << QString::number(pen);
            complain(QString("--background %1 : attention, les encres des stylos %2 diffèrent "
                             "de celles de la banque.")
                         .arg(path, names.join(", ")));
        }
    }
    return std::get<PlayerScreen>(read);
}

} // namespace

std::vector<Option> playerOptions() {
    return {
        {{"play"},
         "Un instantané (.sna) qui joue les animations sur le CPC, sur le fond de --background, "
         "la figure déplacée aux flèches ou à la manette, Espace ou le tir pour l'animation "
         "suivante ; avec --dsk, PLAY.BAS et PLAY.BIN sur la disquette (RUN\"PLAY\").",
         "SORTIE.sna",
         Option::Role::Output},
        {{"background"},
         "Le fond de --play : un écran du CPC en mode 0 (SCREEN.BIN de prismut) ; le stylo 0 "
         "sans cette option.",
         "ECRAN.BIN"},
        {{"at"},
         "Où --play place la figure d'abord : X de 0 à 159 (un pixel du mode 0, pris par "
         "paire), Y de 0 à 199 ; le milieu de l'écran sans cette option.",
         "X,Y"},
    };
}

bool playerOptionsHold(const Run& run) {
    for (const char* option : {"background", "at"})
        if (run.isSet(option) && !run.isSet("play")) {
            complain(QString("--%1 ne sert qu'avec --play.").arg(option));
            return false;
        }
    if (run.isSet("at") && !placeOf(run.value("at"))) {
        complain(QString("--at : X,Y attendus, X de 0 à 159 et Y de 0 à 199, pas « %1 ».")
                     .arg(run.value("at")));
        return false;
    }
    return true;
}

std::optional<PlayerProgram> playerOfLine(const Run& run, const SpriteBank& bank,
                                          const Palette& palette,
                                          const std::vector<Animation>& animations) {
    const auto order = playedOrder(run, animations);
    if (!order) return std::nullopt;
    PlayerSetup setup{*order, std::nullopt, std::nullopt};
    if (run.isSet("at")) setup.place = placeOf(run.value("at"));
    if (run.isSet("background")) {
        setup.background = backgroundOf(run.value("background"), palette);
        if (!setup.background) return std::nullopt;
    }
    const auto program = playerProgram(bank, palette, setup);
    if (const auto* fault = std::get_if<PlayerFault>(&program)) {
        switch (*fault) {
        case PlayerFault::NoAnimation:
            complain("--play : la banque n'a aucune animation à jouer.");
            break;
        case PlayerFault::OffScreen:
            complain(QString("--at %1 : la figure de « %2 » dépasserait le bord de l'écran.")
                         .arg(run.value("at"), QString::fromStdString(order->front().name)));
            break;
        case PlayerFault::TooLarge:
            complain(QString("--play : les images des animations ne tiennent pas dans la "
                             "mémoire que laisse le lecteur (%1 octets au plus, jusqu'à &A67B).")
                         .arg(playerRoom()));
            break;
        }
        return std::nullopt;
    }
    return std::get<PlayerProgram>(program);
}

} // namespace quill::cli
