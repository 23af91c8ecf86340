#include "command_line.h"

#include "command_options.h"
#include "picture_import_command.h"
#include "platform/command_line.h"
#include "platform/file_io.h"
#include "player_export.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/plus_sprites.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_loader_listing.h"
#include "quillsmithery/model/sprite_source.h"
#include "quillsmithery/ui/animation_files.h"
#include "quillsmithery/ui/animation_pictures.h"
#include "quillsmithery/ui/sprite_sheet_png.h"
#include "shared/model/palette_basic.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/source_files.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace quill::cli {

using namespace platform::cli;

namespace {

const platform::ProgramIdentity Program{"Quillsmithery", "quillsmithery",
                                        platform::Language::French};

// --columns and --wide: the sheet written, and the one read.
std::optional<SheetLayout> sheetLayout(const Run& run) {
    SheetLayout layout{Default_Sheet_Columns, run.isSet("wide")};
    if (!run.isSet("columns")) return layout;
    const auto columns = numberOption(run, "columns", 1, Max_Sheet_Cells);
    if (!columns) return std::nullopt;
    layout.columns = *columns;
    return layout;
}

bool writeSheet(const Run& run, const SpriteBank& bank, const Palette& palette,
                SheetLayout layout) {
    const auto png = ui::sheetPng(bank, palette, layout);
    if (png.empty()) {
        complain(QString("%1 : %2").arg(run.value("png"), ui::Empty_Sheet_Text));
        return false;
    }
    return run.write(run.value("png"), png);
}

SpriteMasks masksOf(const Run& run) {
    return run.isSet("masked") ? SpriteMasks::Interleaved : SpriteMasks::Without;
}

// The name a loose file's AMSDOS header gives: the file's own, when the CPC can take it.
cpc::disc::AmsdosName headerName(const QString& path, const cpc::disc::AmsdosName& otherwise) {
    return cpc::ui::headerNameOf(path).value_or(otherwise);
}

// A loose SPRITE.BIN keeps its usual header unless --disc-name renames the files; then its
// header names the file it is in.
std::string spriteBinaryName(const Run& run) {
    const cpc::disc::AmsdosName usual = *cpc::disc::amsdosName(Sprite_Disc_Names.binary);
    return (run.isSet("disc-name") ? headerName(run.value("binary"), usual) : usual).text();
}

// The outputs of a bank and its inks, as export and import-png write them; the sources hold
// `sources` (the animations, the Plus's sprites) in place of the sprites when given.
int writeBankOutputs(const Run& run, const SpriteBank& bank, const Palette& palette,
                     SheetLayout layout, const cpc::disc::ExportNames& discNames,
                     std::optional<std::vector<cpc::ByteBlock>> sources = std::nullopt,
                     std::vector<cpc::disc::FileForDisc> alsoOnDisc = {}) {
    bool written = true;
    if (run.isSet("basic")) written &= run.write(run.value("basic"), spriteLoaderListing(bank));
    if (run.isSet("binary"))
        written &=
            run.write(run.value("binary"),
                      cpc::ui::binaryOutput(run, spriteBinaryFile(bank, spriteBinaryName(run))));
    if (run.isSet("palette"))
        written &= run.write(run.value("palette"), cpc::paletteBasicListing(palette));
    if (run.isSet("dsk")) {
        auto files = spriteDiscFiles(bank, palette, discNames);
        files.insert(files.end(), alsoOnDisc.begin(), alsoOnDisc.end());
        written &= cpc::ui::writeDisc(run, run.value("dsk"), files);
    }
    written &= cpc::ui::writeSources(
        run, sources ? std::move(*sources) : spriteSourceBlocks(bank, palette, masksOf(run)));
    if (run.isSet("png")) written &= writeSheet(run, bank, palette, layout);
    return written ? Success : Refused;
}

bool wantsAnimations(const Run& run) {
    return run.isSet("anim") || run.isSet("anim-binary") || run.isSet("anim-table") ||
           run.isSet("gif") || run.isSet("strip") || run.isSet("play");
}

// The animations beside the bank, none for a bank with none, after saying what was passed over.
std::vector<Animation> animationsRead(const QString& input) {
    return std::move(animationsSaid(input).animations);
}

// The same; nothing, after saying why, when none is left.
std::optional<std::vector<Animation>> animationsBeside(const QString& input) {
    std::vector<Animation> animations = animationsRead(input);
    if (animations.empty()) {
        complain(QString("%1 : aucune animation à exporter.").arg(ui::animationFilePath(input)));
        return std::nullopt;
    }
    return animations;
}

// The animation --animation names (in any case, as the file's names compare), or the first.
const Animation* pictured(const Run& run, const std::vector<Animation>& animations) {
    if (!run.isSet("animation")) return &animations.front();
    const QString name = run.value("animation");
    for (const Animation& animation : animations)
        if (QString::fromStdString(animation.name).compare(name, Qt::CaseInsensitive) == 0)
            return &animation;
    complain(
        QString("--animation : aucune animation « %1 » dans le fichier des animations.").arg(name));
    return nullptr;
}

// --anim-binary, --anim-table, --gif and --strip; the animations' sources go with the bank's.
bool writeAnimationOutputs(const Run& run, const SpriteBank& bank, const Palette& palette,
                           const std::vector<Animation>& animations, const Animation& shown,
                           int zoom) {
    bool written = true;
    if (run.isSet("anim-binary")) {
        const QString path = run.value("anim-binary");
        written &=
            run.write(path, cpc::ui::binaryOutput(
                                run, animationBinaryFile(bank, animations, masksOf(run),
                                                         headerName(path, Animation_Binary_Name))));
    }
    if (run.isSet("anim-table")) {
        const QString path = run.value("anim-table");
        written &= run.write(path, animationTableFile(animations, masksOf(run),
                                                      headerName(path, Animation_Table_Name)));
    }
    if (run.isSet("gif")) {
        const auto order = playingOrder(shown);
        written &= run.write(run.value("gif"),
                             ui::animatedGif(ui::penFrames(bank, shown, order), palette, zoom));
    }
    if (run.isSet("strip")) {
        std::vector<int> order;
        for (int frame = 0; frame < shown.frames(); ++frame)
            order.push_back(frame);
        written &= run.write(run.value("strip"),
                             ui::frameStripPng(ui::penFrames(bank, shown, order), palette, zoom));
    }
    return written;
}

bool wantsPlusSprites(const Run& run) {
    return run.isSet("plus-sprites") || run.isSet("plus");
}

// --plus makes the sources the hardware sprites': neither the animations' nor masked ones (the
// ASIC's colour 0 is transparent by itself).
bool plusOptionsHold(const Run& run) {
    if (!run.isSet("plus")) return true;
    for (const char* other : {"anim", "masked"})
        if (run.isSet(other)) {
            complain(
                QString("--plus et --%1 ne vont pas ensemble : les sources donnent les sprites "
                        "matériels, sans masque (le stylo 0 y est transparent).")
                    .arg(other));
            return false;
        }
    return true;
}

// Whether --plus-sprites's frames fit above the ASIC's page, after saying why not when they do
// not.
bool plusSpritesFit(const Run& run, const SpriteBank& bank, const Palette& palette,
                    std::span<const Figure> frames) {
    if (!run.isSet("plus-sprites") ||
        plusSpriteData(bank, palette, frames).size() <= Longest_Plus_Sprite_Data)
        return true;
    complain(QString("%1 : les sprites matériels ne tiennent pas en mémoire de &8000 à &A67B "
                     "(%2 octets au plus).")
                 .arg(run.value("plus-sprites"))
                 .arg(Longest_Plus_Sprite_Data));
    return false;
}

// Never packed: a game's code reads its header and copies its frames as they are.
bool writePlusSprites(const Run& run, const SpriteBank& bank, const Palette& palette,
                      std::span<const Figure> frames) {
    const QString path = run.value("plus-sprites");
    return run.write(path,
                     plusSpriteFile(bank, palette, frames, headerName(path, Plus_Sprite_Name)));
}

int exportBank(const Run& run, const QString& input) {
    const auto layout = sheetLayout(run);
    const auto discNames = cpc::ui::discNames(run, Sprite_Disc_Names);
    const auto zoom = run.isSet("zoom") ? numberOption(run, "zoom", 1, ui::Max_Picture_Zoom)
                                        : std::optional<int>(ui::Default_Picture_Zoom);
    if (!layout || !discNames || !zoom || !playerOptionsHold(run) || !plusOptionsHold(run) ||
        !cpc::ui::zx0HasSomethingToPack(run, {"binary", "anim-binary", "asm", "c"}))
        return Usage;
    QString reason;
    const auto bytes = platform::readFileStart(input, Bank_File_Size + 1, &reason);
    if (!bytes) {
        complain(QString("%1 : %2").arg(input, reason));
        return Refused;
    }
    const auto contents = loadSpriteBank(*bytes);
    if (!contents) {
        complain(QString("%1 : le fichier n'est pas un format de banque reconnu.").arg(input));
        return Refused;
    }
    const bool plus = wantsPlusSprites(run);
    if (!wantsAnimations(run) && !plus)
        return writeBankOutputs(run, contents->bank, contents->palette, *layout, *discNames);

    std::optional<std::vector<Animation>> animations =
        wantsAnimations(run) ? animationsBeside(input) : animationsRead(input);
    if (!animations) return run.isSet("play") ? Usage : Refused;
    // The hardware sprites take --animation's frames, else the first animation's, else sprite 1
    // alone, where the other exports start.
    const Animation* shown = animations->empty() ? nullptr : &animations->front();
    if (run.isSet("animation") || wantsAnimations(run)) {
        shown = pictured(run, *animations);
        if (!shown) return Refused;
    }
    const std::vector<Figure> plusFrames =
        shown ? animationFigures(*shown) : std::vector<Figure>{Figure(1)};
    if (!plusSpritesFit(run, contents->bank, contents->palette, plusFrames)) return Refused;
    std::optional<PlayerProgram> player;
    std::optional<cpc::disc::ExportNames> playerNames;
    if (run.isSet("play")) {
        player = playerOfLine(run, contents->bank, contents->palette, *animations, *shown);
        playerNames = playerDiscNamesOfLine(run, *discNames);
        if (!player || !playerNames) return Usage;
    }
    // The table's offsets are into the frames binary, so it fits where the frames must.
    const QString framesOutput = run.isSet("anim-binary") ? "anim-binary" : "anim-table";
    if (run.isSet(framesOutput) &&
        animationBinary(contents->bank, *animations, masksOf(run)).size() >
            Longest_Animation_Binary) {
        complain(QString("%1 : les images des animations ne tiennent pas en mémoire de &6000 à "
                         "&A67B (%2 octets au plus).")
                     .arg(run.value(framesOutput))
                     .arg(Longest_Animation_Binary));
        return Refused;
    }
    std::optional<std::vector<cpc::ByteBlock>> sources;
    if (run.isSet("anim"))
        sources =
            animationSourceBlocks(contents->bank, contents->palette, *animations, masksOf(run));
    else if (run.isSet("plus"))
        sources = plusSpriteSourceBlocks(contents->bank, contents->palette, plusFrames);
    const int written = writeBankOutputs(
        run, contents->bank, contents->palette, *layout, *discNames, std::move(sources),
        player ? playerDiscFiles(*player, *playerNames) : std::vector<cpc::disc::FileForDisc>{});
    bool pictures =
        !wantsAnimations(run) ||
        writeAnimationOutputs(run, contents->bank, contents->palette, *animations, *shown, *zoom);
    if (run.isSet("plus-sprites"))
        pictures &= writePlusSprites(run, contents->bank, contents->palette, plusFrames);
    if (player) pictures &= run.write(run.value("play"), playerSnapshot(*player));
    return written == Success && pictures ? Success : Refused;
}

// A new bank of the sheet's sprites from --first on, with the default inks or the sheet's.
int importSheet(const Run& run, const QString& input) {
    const auto layout = sheetLayout(run);
    const auto first = run.isSet("first") ? numberOption(run, "first", 1, Last_Editable_Sprite) : 1;
    const auto discNames = cpc::ui::discNames(run, Sprite_Disc_Names);
    if (!layout || !first || !discNames ||
        !cpc::ui::zx0HasSomethingToPack(run, {"binary", "asm", "c"}))
        return Usage;
    QString reason;
    const auto bytes = platform::readFileStart(input, ui::Longest_Sheet_File + 1, &reason);
    if (!bytes) {
        complain(QString("%1 : %2").arg(input, reason));
        return Refused;
    }
    // The sheet is read as asked; one that looks written with --wide gets a warning line.
    const auto cut = ui::readSheetPng(
        *bytes, {layout->wide, run.isSet("palette-from-png"), *first}, cpc::Default_Inks, [&] {
            complain(QString("%1 : chaque pixel est répété deux fois en largeur ; la planche a "
                             "peut-être été exportée avec --wide, qui la lirait ainsi.")
                         .arg(input));
            return false;
        });
    if (const auto* refusal = std::get_if<QString>(&cut)) {
        complain(QString("%1 : %2").arg(input, *refusal));
        return Refused;
    }
    const CutSheet& sheet = std::get<CutSheet>(cut);
    SpriteBank bank{};
    std::copy(sheet.sprites.begin(), sheet.sprites.end(), bank.begin() + *first);
    const bool written =
        !run.isSet("bank") || run.write(run.value("bank"), saveSpriteBank(bank, sheet.palette));
    const int exported = writeBankOutputs(run, bank, sheet.palette, *layout, *discNames);
    return written && exported == Success ? Success : Refused;
}

// A new bank of a picture's frames, and the same exports.
int importPicture(const Run& run, const QString& input) {
    const auto layout = sheetLayout(run);
    const auto discNames = cpc::ui::discNames(run, Sprite_Disc_Names);
    if (!layout || !discNames || !cpc::ui::zx0HasSomethingToPack(run, {"binary", "asm", "c"}))
        return Usage;
    const auto made = pictureBank(run, input);
    if (const int* status = std::get_if<int>(&made)) return *status;
    const PictureBank& bank = std::get<PictureBank>(made);
    const bool written = writePictureBank(run, bank);
    const int exported =
        writeBankOutputs(run, bank.contents.bank, bank.contents.palette, *layout, *discNames);
    return written && exported == Success ? Success : Refused;
}

// What every command writes: the bank's exports, and its sheet.
std::vector<Option> bankOutputs() {
    return {
        {{"basic"},
         "Le programme BASIC qui construit SPRITE.BIN sur le CPC.",
         "FICHIER.bas",
         Option::Role::Output},
        {{"binary"},
         "SPRITE.BIN, tel que le CPC l'enregistre.",
         "SPRITE.BIN",
         Option::Role::Output},
        {{"palette"}, "La palette en une ligne BASIC d'INK.", "FICHIER.bas", Option::Role::Output},
        {{"dsk"},
         "Une image de disquette avec SPRITE.BIN, SPRITES.BAS et SPRPAL.BAS.",
         "DISQUE.dsk",
         Option::Role::Output},
        cpc::ui::discNameOption(platform::Language::French,
                                "SPRITE.BIN → BASE.BIN, SPRITES.BAS → BASE.BAS, SPRPAL.BAS → les "
                                "5 premiers caractères de BASE puis PAL.BAS"),
        {{"png"},
         "Les sprites en planche PNG indexée, du sprite 1 au dernier utilisé.",
         "PLANCHE.png",
         Option::Role::Output},
        {{"columns"}, "Les cases par rangée de la planche écrite (16 sans cette option).", "N"},
        {{"wide"},
         "Les pixels des planches lue et écrite deux fois plus larges, comme le CPC les montre.",
         {}},
    };
}

// What export alone writes: the animations of the .anim file beside the bank.
std::vector<Option> animationOptions() {
    return {
        {{"anim"},
         "Les sources (--asm, --c) donnent les animations de BANQUE.sbk.anim au lieu des sprites "
         ": chaque image en un sprite, NOM_frames, NOM_durations, NOM_count, NOM_mode, "
         "NOM_width et NOM_height.",
         {}},
        {{"anim-binary"},
         "Les images des animations l'une après l'autre, avec l'en-tête AMSDOS (chargées en "
         "&6000).",
         "FICHIER.BIN",
         Option::Role::Output},
        {{"anim-table"},
         "La table des animations de --anim-binary (images, mode, largeur, hauteur, puis la "
         "place et la durée de chaque image), avec l'en-tête AMSDOS (chargée en &5800).",
         "FICHIER.BIN",
         Option::Role::Output},
        {{"gif"},
         "La première animation (ou celle de --animation) en GIF animé.",
         "ANIMATION.gif",
         Option::Role::Output},
        {{"strip"},
         "Les images de cette animation côte à côte, en PNG indexé.",
         "BANDE.png",
         Option::Role::Output},
        {{"plus-sprites"},
         "Les images de la première animation (ou de celle de --animation ; sans animation, le "
         "sprite 1) en sprites matériels du CPC Plus de 16 × 16 pixels, avec leurs 15 couleurs, "
         "derrière l'en-tête AMSDOS (chargés en &8000).",
         "FICHIER.BIN",
         Option::Role::Output},
        {{"plus"},
         "Les sources (--asm, --c) donnent ces sprites matériels au lieu des sprites : "
         "NOM_plus_0…, NOM_plus_frames, NOM_plus_places, NOM_plus_colors (mots &0GRB).",
         {}},
        {{"animation"},
         "L'animation que montrent --gif et --strip, que --play joue d'abord, et celle de "
         "--plus-sprites et --plus.",
         "NOM"},
        {{"zoom"},
         QString("L'agrandissement de --gif et --strip, de 1 à %1 (%2 sans cette option).")
             .arg(ui::Max_Picture_Zoom)
             .arg(ui::Default_Picture_Zoom),
         "N"},
    };
}

// The sheet's outputs: the new bank, and the same as export's.
std::vector<Option> importOptions() {
    std::vector<Option> options{
        {{"bank"}, "La banque de sprites écrite.", "BANQUE.sbk", Option::Role::Output},
        {{"first"}, "Le sprite où va la première case (1 sans cette option).", "N"},
        {{"palette-from-png"}, "Les encres prises des couleurs de la planche.", {}},
    };
    for (Option& option : bankOutputs())
        options.push_back(std::move(option));
    return options;
}

} // namespace

std::vector<Command> programCommands() {
    std::vector<Command> commands{
        {
            "export",
            "écrit les exports d'une banque de sprites",
            "BANQUE.sbk",
            "la banque de sprites à exporter",
            bankOutputs(),
            exportBank,
            // The animations beside the bank go with it: an input of every export, as it is.
            [](const Run&, const QString& input) {
                return QStringList{ui::animationFilePath(input)};
            },
        },
        {
            "import-png",
            "découpe une planche PNG en sprites et en écrit la banque et ses exports",
            "PLANCHE.png",
            "la planche : des cases de 8 × 16 pixels, indexée ou en couleurs",
            importOptions(),
            importSheet,
            // The bank written takes the animation file beside it.
            [](const Run& run, const QString&) {
                return run.isSet("bank") ? QStringList{ui::animationFilePath(run.value("bank"))}
                                         : QStringList();
            },
        }};
    commands.push_back({
        "import-picture",
        "découpe une image en figures de sprites et en écrit la banque et ses exports",
        "IMAGE",
        "l'image : PNG (avec sa transparence), GIF, BMP, JPEG…",
        pictureImportOptions(),
        importPicture,
        [](const Run& run, const QString&) { return pictureImportCompanions(run); },
    });
    for (Option& option : bankOutputs())
        commands.back().options.push_back(std::move(option));
    for (Option& option : animationOptions())
        commands.front().options.push_back(std::move(option));
    for (Option& option : playerOptions())
        commands.front().options.push_back(std::move(option));
    // Every command writes the bank's sources too.
    for (Command& command : commands) {
        auto& options = command.options;
        for (Option& option : cpc::ui::sourceOptions(Program.language))
            options.push_back(std::move(option));
        options.push_back(
            {{"masked"},
             "Chaque octet des sprites précédé de son masque (le stylo 0 transparent).",
             {}});
    }
    return commands;
}

int runCommandLine(int argc, char* argv[]) {
    return runCommands(Program, programCommands(), argc, argv);
}

} // namespace quill::cli
