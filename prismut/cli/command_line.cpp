#include "command_line.h"

#include "platform/command_line.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "prismut/model/converter_palette_listing.h"
#include "prismut/model/overscan_loader.h"
#include "prismut/model/overscan_screen.h"
#include "prismut/model/plus_loader.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/screen_header.h"
#include "prismut/model/screen_loader.h"
#include "prismut/model/screen_source.h"
#include "prismut/model/snapshot.h"
#include "prismut/ui/conversion_output.h"
#include "prismut/ui/full_screen_input.h"
#include "prismut/ui/ink_input.h"
#include "prismut/ui/picture_input.h"
#include "prismut/ui/screen_input.h"
#include "shared/model/ink_choices.h"
#include "shared/model/palette_basic.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/source_files.h"

#include <QDir>
#include <QFileInfo>

namespace prism::cli {

using namespace platform::cli;

namespace {

const platform::ProgramIdentity Program{"Prismut", "prismut", platform::Language::French};

// The window's readers on a command line: what they would show is said on the error output, and
// nothing is ever asked.
class ConsoleDesktop final : public platform::Desktop {
public:
    void showMessage(QWidget*, const QString&, const QString& text,
                     platform::MessageIcon) override {
        complain(text);
    }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    platform::YesNoAll askYesNoToAll(QWidget*, const QString&, const QString&) override {
        return platform::YesNoAll::NoToAll;
    }
    platform::SaveChoice askSaveChanges(QWidget*, const QString&) override {
        return platform::SaveChoice::Cancel;
    }
    std::optional<QStringList> askNames(QWidget*, const platform::NamesRequest&) override {
        return std::nullopt;
    }
    std::optional<int> askChoice(QWidget*, const QString&, const QString&,
                                 const QStringList&) override {
        return std::nullopt;
    }
    QImage clipboardImage() override { return {}; }
    bool clipboardHasImage() override { return false; }
    void setClipboardImage(const QImage&) override {}
    bool hasProgramFor(const QString&) override { return false; }
    bool openInProgram(const QString&) override { return false; }

protected:
    DialogAnswer askOpenFileName(QWidget*, const platform::FileDialogRequest&) override {
        return {};
    }
    DialogAnswer askSaveFileName(QWidget*, const platform::FileDialogRequest&) override {
        return {};
    }
    QString rememberedFolder(const QString&) override { return {}; }
    void rememberFolder(const QString&, const QString&) override {}
};

// The picture to convert: a CPC screen file in the mode of its listing, else of --mode (set in
// `choices`, which then take the screen's mode), or a picture file. Nothing, after saying why,
// when neither can be read; `status` is then the exit status.
std::optional<QImage> readInput(const Run& run, const QString& input, ConversionChoices& choices,
                                int& status) {
    status = Refused;
    ConsoleDesktop desktop;
    // Read once, whatever it turns out to be.
    const ui::OpenedFile file = ui::readOpenedFile(input);
    ui::ScreenPicture full;
    const auto given = run.isSet("mode") ? std::optional(choices.mode) : std::nullopt;
    switch (ui::readFullScreenOrSnapshot(nullptr, desktop, file, given, full)) {
    case ui::FullScreenRead::Neither:
        break;
    case ui::FullScreenRead::Refused:
        return std::nullopt;
    case ui::FullScreenRead::ModeUnknown:
        complain(QString("%1 : aucune liste BASIC ne dit dans quel mode cet écran a été fait : "
                         "donnez-le avec --mode.")
                     .arg(input));
        status = Usage;
        return std::nullopt;
    case ui::FullScreenRead::Read:
        choices.mode = full.mode;
        choices.layout = full.layout;
        return full.picture;
    }
    if (const auto screen = ui::readScreenMemory(nullptr, desktop, file)) {
        if (screen->memory.empty()) return std::nullopt;
        std::optional<int> mode =
            screen->listing ? cpc::modeOfListing(*screen->listing) : std::nullopt;
        if (!mode && run.isSet("mode")) mode = choices.mode.number();
        if (!mode) {
            complain(QString("%1 : aucune liste BASIC ne dit dans quel mode cet écran a été fait : "
                             "donnez-le avec --mode.")
                         .arg(input));
            status = Usage;
            return std::nullopt;
        }
        choices.mode = ScreenMode(*mode);
        return ui::screenPicture(*screen, choices.mode).picture;
    }
    const auto [picture, refusal] = ui::readPicture(file);
    if (picture.isNull()) {
        complain(QString("%1 : %2.").arg(input, cpc::ui::unreadPictureText(refusal)));
        return std::nullopt;
    }
    return picture;
}

// A full screen as loose files: the picture at --screen, and beside it the disc's routine, loader
// and palette listing under their disc names, the routine loading the picture under the loose
// file's own name when the CPC can take it. A file beside it that is the input, or the picture
// itself, is refused, and then nothing is written.
bool writeLooseOverscan(const Run& run, const QString& input, const ConversionResult& result,
                        const cpc::disc::ExportNames& names) {
    const QFileInfo screen(run.value("screen"));
    const auto looseName = cpc::disc::amsdosName(screen.fileName().toStdString());
    cpc::disc::ExportNames loose = names;
    if (looseName) loose.binary = looseName->text();
    // A Plus picture's routine sets its palette: no palette listing.
    const auto files =
        result.plusInks
            ? plusOverscanDiscFiles(*result.picture, *result.plusInks, result.mode, loose)
            : overscanDiscFiles(*result.picture, result.penInks, result.mode, loose);
    const QString inputPath = QFileInfo(input).canonicalFilePath();
    for (std::size_t i = 1; i < files.size(); ++i) {
        const QString name = QString::fromStdString(files[i].name);
        const QString beside = screen.dir().filePath(name);
        if (name.compare(screen.fileName(), Qt::CaseInsensitive) == 0) {
            complain(QString("%1 : l'écran et %2 porteraient le même nom.")
                         .arg(screen.filePath(), name));
            return false;
        }
        if (!inputPath.isEmpty() && QFileInfo(beside).canonicalFilePath() == inputPath) {
            complain(
                QString("%1 : c'est l'image à convertir, elle n'est pas remplacée.").arg(beside));
            return false;
        }
    }
    bool written = run.write(screen.filePath(), files[0].contents);
    if (!result.plusInks)
        written &= run.write(screen.dir().filePath(QString::fromStdString(loose.palette)),
                             converterPaletteListing(result.penInks, result.mode));
    written &= run.write(screen.dir().filePath(QString::fromStdString(loose.listing)),
                         result.plusInks
                             ? plusOverscanLoaderListing(result.mode, loose.routine)
                             : overscanLoaderListing(result.penInks, loose.routine, result.mode));
    written &= run.write(screen.dir().filePath(QString::fromStdString(loose.routine)),
                         files.back().contents);
    return written;
}

int convert(const Run& run, const QString& input) {
    const QString methodText = run.isSet("method") ? run.value("method") : "seuils";
    const auto method = methodNamed(methodText.toStdString());
    if (!method) {
        complain(QString("méthode inconnue : %1 (seuils, proches, floyd, atkinson ou bayer)")
                     .arg(methodText));
        return Usage;
    }
    const bool plus = run.isSet("plus");
    // What the outputs of a screen of that layout are named, or nothing when they cannot be
    // written as asked.
    const auto outputNames = [&](ScreenLayout layout) -> std::optional<cpc::disc::ExportNames> {
        const bool overscan = layout == ScreenLayout::Overscan;
        // A Plus disc has no palette listing, whose name then takes no place on it.
        auto names = cpc::ui::discNames(run, ui::discNamesFor(layout, plus));
        if (!names) return std::nullopt;
        // The overscan routine loads the picture's bytes as they are, straight into screen
        // memory.
        if (overscan && run.isSet("zx0") && run.isSet("screen")) {
            complain("--zx0 : un écran plein (overscan) est chargé tel quel par sa routine, il "
                     "n'est pas compressé");
            return std::nullopt;
        }
        if (!cpc::ui::zx0HasSomethingToPack(run, overscan ? QStringList{"asm", "c"}
                                                          : QStringList{"screen", "asm", "c"}))
            return std::nullopt;
        return names;
    };
    const ScreenLayout asked =
        run.isSet("overscan") ? ScreenLayout::Overscan : ScreenLayout::Standard;
    auto names = outputNames(asked);
    if (!names) return Usage;
    // BASIC cannot keep the Plus's palette.
    if (plus && run.isSet("palette")) {
        complain("--palette : " + ui::plusPaletteListingRefusal());
        return Usage;
    }
    ConversionChoices choices;
    choices.layout = asked;
    choices.plus = plus;
    if (run.isSet("mode")) {
        bool number = false;
        const int mode = run.value("mode").toInt(&number);
        if (!number || !ScreenMode::isValid(mode)) {
            complain(QString("mode hors limites : %1 (0, 1 ou 2)").arg(run.value("mode")));
            return Usage;
        }
        choices.mode = ScreenMode(mode);
    }
    if (run.isSet("colours")) {
        bool number = false;
        choices.colours = run.value("colours").toInt(&number);
        if (!number || choices.colours < 2 || choices.colours > Pen::Count) {
            complain(QString("nombre de couleurs hors limites : %1 (de 2 à 16)")
                         .arg(run.value("colours")));
            return Usage;
        }
    }
    if (run.isSet("strength")) {
        bool number = false;
        choices.strength = run.value("strength").toInt(&number);
        if (!number || choices.strength < 0 || choices.strength > 100) {
            complain(QString("force du tramage hors limites : %1 (de 0 à 100)")
                         .arg(run.value("strength")));
            return Usage;
        }
    }
    if (run.isSet("lock")) {
        const auto locked = cpc::pensNamed(run.value("lock").toStdString());
        if (!locked) {
            complain(QString("stylos à verrouiller illisibles : %1 (par exemple 0-3,7)")
                         .arg(run.value("lock")));
            return Usage;
        }
        if (!run.isSet("inks")) {
            complain("--lock garde des stylos d'un fichier : il lui faut --inks");
            return Usage;
        }
        choices.locked = *locked;
    }
    if (run.isSet("inks")) {
        if (const QString refusal = inputRefusal(run.value("inks"), run.language());
            !refusal.isEmpty()) {
            complain(refusal);
            return Usage;
        }
        const auto [inks, fault] = ui::readInkFile(run.value("inks"));
        if (!inks) {
            complain(QString("%1 : %2.").arg(run.value("inks"), fault));
            return Refused;
        }
        choices.inks = inks;
    }
    int status = Refused;
    const auto picture = readInput(run, input, choices, status);
    if (!picture) return status;
    // A CPC screen read is converted in its own layout, whatever --overscan said.
    const bool overscan = choices.layout == ScreenLayout::Overscan;
    if (choices.layout != asked && !(names = outputNames(choices.layout))) return Usage;
    // The template, before anything is written: without it, nothing at all is. A full screen's
    // header is its own.
    std::optional<ui::ScreenHeader> header;
    if ((run.isSet("screen") || run.isSet("dsk")) && !overscan) {
        const auto found = ui::readScreenHeader(QDir::currentPath());
        if (!found.header) {
            complain(QString("le modèle d'en-tête « header.hdr » %1.").arg(found.fault));
            return Refused;
        }
        header = found.header;
    }
    const ui::Fitting fitting{run.isSet("keep-aspect"), run.isSet("sharp"), choices.mode,
                              choices.layout};
    const ConversionResult result =
        convertPicture(ui::picturePixels(ui::fitPicture(*picture, fitting), ui::Source_Background,
                                         choices.mode, choices.layout),
                       *method, choices);
    if (!result.picture) {
        complain(ui::tooManyColoursText());
        return Refused;
    }
    bool written = true;
    const auto screen = [&] { return screenFile(*header, *result.picture, result.mode); };
    // Renamed files, loose too, have headers that name them: the loose file's own name when the
    // CPC can take it, else the disc's.
    const auto looseScreen = [&] {
        if (!run.isSet("disc-name")) return screen();
        const auto name = cpc::ui::headerNameOf(run.value("screen"));
        return screenFileNamed(screen(), name ? *name : *cpc::disc::amsdosName(names->binary));
    };
    if (run.isSet("screen")) {
        if (overscan)
            written &= writeLooseOverscan(run, input, result, *names);
        else
            written &= run.write(run.value("screen"), cpc::ui::binaryOutput(run, looseScreen()));
    }
    if (run.isSet("palette"))
        written &=
            run.write(run.value("palette"), converterPaletteListing(result.penInks, result.mode));
    if (run.isSet("dsk"))
        written &= cpc::ui::writeDisc(
            run, run.value("dsk"),
            ui::discFilesFor(result, overscan ? std::vector<std::uint8_t>{} : screen(), *names));
    if (run.isSet("preview")) written &= run.write(run.value("preview"), ui::previewPng(result));
    if (run.isSet("sna"))
        written &=
            run.write(run.value("sna"), snapshotOf(*result.picture, result.penInks, result.mode,
                                                   result.layout, result.plusInks));
    written &=
        cpc::ui::writeSources(run, screenSourceBlocks(*result.picture, result.penInks, result.mode,
                                                      result.layout, result.plusInks));
    return written ? Success : Refused;
}

} // namespace

std::vector<Command> programCommands() {
    std::vector<Command> commands{{
        "convert",
        "convertit une image en écran du mode 0, 1 ou 2",
        "IMAGE",
        "l'image à convertir (BMP, ICO, GIF, JPEG ou PNG), ou un écran CPC de 16 Ko, seul ou sur "
        "une disquette .dsk, lu dans le mode de sa liste BASIC ou de --mode",
        {
            {{"method"},
             "La méthode : seuils (par défaut), proches, floyd, atkinson ou bayer.",
             "MÉTHODE"},
            {{"mode"},
             "Le mode de l'écran : 0 (160 x 200, 16 couleurs, par défaut), 1 (320 x 200, 4 "
             "couleurs) ou 2 (640 x 200, 2 couleurs).",
             "N"},
            {{"inks"},
             "Les 16 encres d'une palette .col ou d'une banque de sprites .sbk, gardées "
             "telles quelles : les stylos de l'écran sont ceux du fichier.",
             "FICHIER"},
            {{"lock"},
             "Avec --inks, les stylos qui gardent l'encre du fichier (par exemple 0-3,7) ; "
             "les autres sont choisis pour l'image.",
             "STYLOS"},
            {{"colours"},
             "Le nombre de couleurs de la palette choisie, de 2 à 16 (16 par défaut).",
             "N"},
            {{"strength"},
             "La force du tramage, de 0 à 100 % (100 par défaut) ; 0 donne les couleurs les "
             "plus proches.",
             "P"},
            {{"plus"},
             "CPC Plus : la palette est choisie parmi ses 4 096 couleurs (seuils : chaque "
             "composante à son niveau le plus proche des 16) ; --inks donne les couleurs de ses "
             "encres sur le Plus. Un CPC ordinaire n'en montre rien.",
             {}},
            {{"overscan"},
             "Plein écran (overscan) : 192, 384 ou 768 x 272 pixels selon le mode ; --screen "
             "et --dsk écrivent aussi OVERSCAN.BIN, la routine que LOADER.BAS appelle.",
             {}},
            {{"keep-aspect"}, "Garde les proportions, comme sur un moniteur CPC.", {}},
            {{"sharp"}, "Mise à l'échelle en pixels nets (dessins, logos, icônes).", {}},
            {{"screen"},
             "Le fichier écran du CPC, avec son en-tête.",
             "ECRAN.BIN",
             Option::Role::Output},
            {{"palette"},
             "La palette en une ligne BASIC d'INK (pas pour le CPC Plus : son firmware en "
             "remplace la palette).",
             "FICHIER.bas",
             Option::Role::Output},
            {{"dsk"},
             "Une image de disquette avec SCREEN.BIN, SCRPAL.BAS et LOADER.BAS (CPC Plus : "
             "SCREEN.BIN, LOADER.BAS et PLUS.BIN, la routine qui donne sa palette, ou "
             "OVERSCAN.BIN en plein écran).",
             "DISQUE.dsk",
             Option::Role::Output},
            cpc::ui::discNameOption(Program.language,
                                    "SCREEN.BIN → BASE.BIN, LOADER.BAS → BASE.BAS, SCRPAL.BAS → "
                                    "les 5 premiers caractères de BASE puis PAL.BAS, OVERSCAN.BIN "
                                    "ou PLUS.BIN → les mêmes 5 puis OVS.BIN"),
            {{"preview"},
             "L'image convertie en PNG, aux proportions du moniteur : 320 x 200 en mode 0 ou 1, "
             "640 x 400 en mode 2 (plein écran : 384 x 272, 768 x 544).",
             "APERCU.png",
             Option::Role::Output},
            {{"sna"},
             "Un instantané (.sna, version 2) qu'un émulateur ouvre sur l'image, dans ses encres "
             "(CPC Plus : version 3 d'un 6128 Plus, qui donne sa palette à l'ASIC).",
             "IMAGE.sna",
             Option::Role::Output},
        },
        convert,
    }};
    for (Option& option : cpc::ui::sourceOptions(Program.language))
        commands.front().options.push_back(std::move(option));
    return commands;
}

int runCommandLine(int argc, char* argv[]) {
    return runCommands(Program, programCommands(), argc, argv);
}

} // namespace prism::cli
