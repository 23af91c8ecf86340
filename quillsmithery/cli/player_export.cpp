#include "player_export.h"

#include "quillsmithery/ui/player_background.h"
#include "quillsmithery/ui/player_texts.h"
#include "shared/ui/disc_files.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace quill::cli {

using namespace platform::cli;

namespace {

// --at X,Y: a Mode 0 pixel across (0..159, the byte of the pair it is in), a line down (0..199).
std::optional<PlayerPlace> placeOf(const QString& text) {
    static const QRegularExpression form("^\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*$");
    const auto match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int x = match.captured(1).toInt(), y = match.captured(2).toInt();
    if (x >= 2 * Player_Screen_Bytes || y >= Player_Screen_Lines) return std::nullopt;
    return PlayerPlace{x / 2, y};
}

// The background --background names, with a warning for pens its listing inks otherwise.
std::optional<PlayerScreen> backgroundOf(const QString& path, const Palette& palette) {
    const auto read = ui::readPlayerBackground(path, palette);
    if (!read.screen)
        complain(QString("--background %1 : %2").arg(path, read.refusal));
    else if (!read.otherInks.empty())
        complain(QString("--background %1 : %2").arg(path, ui::otherInksText(read.otherInks)));
    return read.screen;
}

} // namespace

std::vector<Option> playerOptions() {
    return {
        {{"play"},
         "Un instantané (.sna) qui joue les animations sur le CPC, sur le fond de --background, "
         "la figure déplacée aux flèches ou à la manette, Espace ou le tir pour l'animation "
         "suivante ; avec --dsk, PLAY.BAS et PLAY.BIN sur la disquette (RUN\"PLAY\"), nommés "
         "comme la palette avec --disc-name (HERO : HEROPLY.BAS et HEROPLY.BIN).",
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
                                          const std::vector<Animation>& animations,
                                          const Animation& first) {
    const auto order = playedFrom(animations, std::size_t(&first - animations.data()));
    PlayerSetup setup{order, std::nullopt, std::nullopt};
    if (run.isSet("at")) setup.place = placeOf(run.value("at"));
    if (run.isSet("background")) {
        setup.background = backgroundOf(run.value("background"), palette);
        if (!setup.background) return std::nullopt;
    }
    const auto program = playerProgram(bank, palette, setup);
    if (const auto* fault = std::get_if<PlayerFault>(&program)) {
        const QString text =
            ui::playerFaultText(*fault, QString::fromStdString(order.front().name));
        complain(*fault == PlayerFault::OffScreen
                     ? QString("--at %1 : %2").arg(run.value("at"), text)
                     : QString("--play : %1").arg(text));
        return std::nullopt;
    }
    return std::get<PlayerProgram>(program);
}

std::optional<cpc::disc::ExportNames> playerDiscNamesOfLine(const Run& run,
                                                            const cpc::disc::ExportNames& bank) {
    const QString base = run.isSet("disc-name") ? run.value("disc-name") : QString();
    const auto names = playerDiscNames(base.toStdString());
    if (!run.isSet("dsk")) return names;
    // The bank's files first, so a clash names the player's file, its listing before its binary.
    QStringList written;
    for (auto field : cpc::ui::namesWritten(bank))
        written << QString::fromStdString(bank.*field);
    written << QString::fromStdString(names.listing) << QString::fromStdString(names.binary);
    for (qsizetype i = 0; i < written.size(); ++i)
        if (cpc::ui::repeatsEarlier(written, i)) {
            complain(
                QString("--disc-name %1 : deux fichiers s'appelleraient %2").arg(base, written[i]));
            return std::nullopt;
        }
    return names;
}

} // namespace quill::cli
