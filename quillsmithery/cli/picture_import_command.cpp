#include "picture_import_command.h"

#include "command_options.h"
#include "platform/file_io.h"
#include "quillsmithery/model/animation_names.h"
#include "quillsmithery/ui/animation_files.h"
#include "quillsmithery/ui/picture_frames.h"
#include "shared/model/ink_choices.h"
#include "shared/ui/picture_reading.h"

#include <QRegularExpression>

namespace quill::cli {

using namespace platform::cli;

namespace {

// "WxH" or "X,Y" as two numbers of `least` or more; nothing, after saying why, otherwise.
std::optional<std::pair<int, int>> pairOption(const Run& run, const QString& name, QChar between,
                                              int least) {
    const QString text = run.value(name);
    const auto match =
        QRegularExpression(
            QString("^(\\d{1,5})%1(\\d{1,5})$").arg(QRegularExpression::escape(between)))
            .match(text);
    if (match.hasMatch()) {
        const int a = match.captured(1).toInt(), b = match.captured(2).toInt();
        if (a >= least && b >= least) return std::pair(a, b);
    }
    complain(QString("--%1 : deux nombres de %2 ou plus comme « %3%4%5 » sont attendus, pas « %6 »")
                 .arg(name)
                 .arg(least)
                 .arg(least + 8)
                 .arg(between)
                 .arg(least + 16)
                 .arg(text));
    return std::nullopt;
}

// The grid, pixels and colours of the line; nothing, after saying why, when one is wrong.
std::optional<ui::PictureImportChoices> lineChoices(const Run& run) {
    ui::PictureImportChoices choices;
    const struct {
        const char* name;
        QChar between;
        int least;
        int* first;
        int* second;
    } pairs[] = {
        {"frame", 'x', 1, &choices.grid.frameWidth, &choices.grid.frameHeight},
        {"offset", ',', 0, &choices.grid.offsetX, &choices.grid.offsetY},
        {"spacing", ',', 0, &choices.grid.spacingX, &choices.grid.spacingY},
    };
    for (const auto& pair : pairs) {
        if (!run.isSet(pair.name)) continue;
        const auto value = pairOption(run, pair.name, pair.between, pair.least);
        if (!value) return std::nullopt;
        std::tie(*pair.first, *pair.second) = *value;
    }
    if (run.isSet("figure")) {
        const auto figure = pairOption(run, "figure", 'x', 1);
        if (!figure) return std::nullopt;
        choices.figure = BlockShape{figure->first, figure->second};
    }
    if (run.isSet("first")) {
        const auto first = numberOption(run, "first", 1, Last_Editable_Sprite);
        if (!first) return std::nullopt;
        choices.first = *first;
    }
    if (run.isSet("wide") && run.isSet("fit")) {
        complain("--wide et --fit : les pixels sont lus d'une seule façon.");
        return std::nullopt;
    }
    choices.reading = run.isSet("fit")    ? PixelReading::Fitted
                      : run.isSet("wide") ? PixelReading::Wide
                                          : PixelReading::OneToOne;
    if (run.isSet("method")) {
        const auto method = cpc::methodNamed(run.value("method").toStdString());
        if (!method) {
            complain(QString("--method : seuils, proches, floyd, atkinson ou bayer, pas « %1 »")
                         .arg(run.value("method")));
            return std::nullopt;
        }
        choices.colours.method = *method;
    }
    choices.colours.chooseInks = run.isSet("choose-inks");
    if (run.isSet("transparent")) {
        const QString colour = run.value("transparent");
        if (colour == "none") {
            choices.colours.alphaTransparent = false;
        } else if (QRegularExpression("^#[0-9A-Fa-f]{6}$").match(colour).hasMatch()) {
            choices.colours.transparentColor = colour.mid(1).toUInt(nullptr, 16);
        } else {
            complain(
                QString("--transparent : une couleur #RRVVBB ou none, pas « %1 »").arg(colour));
            return std::nullopt;
        }
    }
    return choices;
}

// --inks: a bank (its sprites, inks and animations) or a palette file; the default inks without.
std::variant<PictureBank, int> startingBank(const Run& run) {
    PictureBank start{{SpriteBank{}, cpc::Default_Inks}, {}, {}};
    if (!run.isSet("inks")) return start;
    const QString path = run.value("inks");
    QString reason;
    const auto bytes = platform::readFileStart(path, Bank_File_Size + 1, &reason);
    if (!bytes) {
        complain(QString("%1 : %2").arg(path, reason));
        return Refused;
    }
    if (auto bank = loadSpriteBank(*bytes)) {
        start.contents = *bank;
        // What an unread .anim holds is unknown: a bank written with only the animations read
        // would lose the others.
        ui::AnimationsBeside beside = animationsSaid(path);
        if (!beside.unread.isEmpty()) return Refused;
        start.animations = std::move(beside.animations);
        start.animationText = std::move(beside.text);
        return start;
    }
    if (const auto inks = cpc::inksOfFile(*bytes)) {
        start.contents.palette = *inks;
        return start;
    }
    complain(QString("%1 : ni une banque de sprites (.sbk) ni une palette (.col).").arg(path));
    return Refused;
}

// --animation and --durations over `frames` frames; nothing, after saying why, when refused.
std::optional<std::optional<Animation>> lineAnimation(const Run& run, int frames,
                                                      const PictureImport& imported,
                                                      const std::vector<Animation>& animations) {
    if (!run.isSet("animation")) {
        if (!run.isSet("durations")) return std::optional<Animation>();
        complain("--durations : sans --animation, aucune animation n'est faite.");
        return std::nullopt;
    }
    const std::string name = run.value("animation").toStdString();
    if (const auto fault = animationNameFault(animations, name, -1)) {
        if (fault->kind == AnimationNameFault::Kind::NotIdentifier)
            complain(QString("--animation : « %1 » n'est pas un nom d'animation (une lettre, puis "
                             "des lettres, des chiffres ou _, %2 au plus).")
                         .arg(run.value("animation"))
                         .arg(Longest_Animation_Name));
        else
            complain(QString("--animation : la banque a déjà une animation « %1 ».")
                         .arg(QString::fromStdString(animations[fault->holder].name)));
        return std::nullopt;
    }
    if (frames < 2) {
        complain("--animation : le dessin ne donne qu'une image.");
        return std::nullopt;
    }
    const auto durations =
        frameDurations(run.isSet("durations") ? run.value("durations").toStdString()
                                              : std::to_string(Default_Frame_Duration),
                       frames);
    if (!durations) {
        complain(QString("--durations : une durée de 1 à %1 pour toutes les images, ou une pour "
                         "chacune des %2, pas « %3 »")
                     .arg(Longest_Frame_Duration)
                     .arg(frames)
                     .arg(run.value("durations")));
        return std::nullopt;
    }
    return Animation{name, imported.first, imported.figure, Playback::Loop, *durations, 0};
}

} // namespace

std::variant<PictureBank, int> pictureBank(const Run& run, const QString& input) {
    const auto choices = lineChoices(run);
    if (!choices) return Usage;
    auto start = startingBank(run);
    if (const int* status = std::get_if<int>(&start)) return *status;
    PictureBank bank = std::get<PictureBank>(std::move(start));

    const auto file = cpc::ui::readOpenedFile(input);
    if (!file.bytes) {
        complain(QString("%1 : %2").arg(input, file.unreadable));
        return Refused;
    }
    auto read = cpc::ui::readPicture(file);
    if (read.picture.isNull()) {
        complain(QString("%1 : %2.").arg(input, cpc::ui::unreadPictureText(read.refusal)));
        return Refused;
    }
    const auto imported = ui::importPicture(ui::importedPicture(std::move(read.picture)), *choices,
                                            bank.contents.palette);
    if (const auto* refusal = std::get_if<PictureRefusal>(&imported)) {
        complain(QString("%1 : %2").arg(input, ui::pictureRefusalText(*refusal)));
        return Usage;
    }
    const PictureImport& frames = std::get<PictureImport>(imported);
    const int count = static_cast<int>(frames.sprites.size()) / frames.figure.sprites();
    const auto animation = lineAnimation(run, count, frames, bank.animations);
    if (!animation) return Usage;
    std::copy(frames.sprites.begin(), frames.sprites.end(),
              bank.contents.bank.begin() + frames.first);
    bank.contents.palette = frames.palette;
    if (*animation) bank.animations.push_back(**animation);
    return bank;
}

bool writePictureBank(const Run& run, const PictureBank& bank) {
    if (!run.isSet("bank")) return true;
    const QString path = run.value("bank");
    if (!run.write(path, saveSpriteBank(bank.contents.bank, bank.contents.palette))) return false;
    return bank.animations.empty() ||
           run.write(ui::animationFilePath(path),
                     writeAnimationFile(bank.animations, bank.animationText));
}

std::vector<Option> pictureImportOptions() {
    return {
        {{"bank"}, "La banque de sprites écrite.", "BANQUE.sbk", Option::Role::Output},
        {{"inks"},
         "La banque (ses sprites, ses encres et ses animations) ou la palette .col de départ ; "
         "une banque vide aux encres par défaut sans cette option.",
         "FICHIER"},
        {{"frame"},
         "La taille d'une image en pixels du dessin (tout le dessin sans cette option).",
         "LxH"},
        {{"offset"}, "Où commence la première image (0,0 sans cette option).", "X,Y"},
        {{"spacing"}, "Les pixels entre deux images (0,0 sans cette option).", "X,Y"},
        {{"figure"},
         "Chaque image en une figure de L × H sprites, 4 × 4 au plus (la plus petite qui tient "
         "une image sans cette option).",
         "LxH"},
        {{"first"}, "Le sprite où va la première image (1 sans cette option).", "N"},
        {{"fit"},
         "Chaque image mise à la taille de la figure, dans les proportions que le CPC montre.",
         {}},
        {{"method"},
         "Comment les couleurs deviennent des encres : seuils, proches (sans cette option), floyd, "
         "atkinson ou bayer.",
         "MÉTHODE"},
        {{"choose-inks"},
         "Les encres 1 à 15 choisies pour le dessin ; l'encre 0 reste celle du stylo transparent.",
         {}},
        {{"transparent"},
         "La couleur qui devient le stylo 0, en plus des pixels transparents ; none : aucune, même "
         "pas les pixels transparents.",
         "#RRVVBB"},
        {{"animation"}, "Une animation des images, de ce nom, ajoutée à la banque.", "NOM"},
        {{"durations"},
         QString("Les durées des images en 1/50 s : une pour toutes, ou une par image (%1 sans "
                 "cette option).")
             .arg(Default_Frame_Duration),
         "D1,D2,…"},
    };
}

QStringList pictureImportCompanions(const Run& run) {
    QStringList companions;
    for (const char* bank : {"inks", "bank"})
        if (run.isSet(bank)) companions.append(ui::animationFilePath(run.value(bank)));
    return companions;
}

} // namespace quill::cli
