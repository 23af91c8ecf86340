#include "bank_file_commands.h"

#include "animation_files.h"
#include "animation_pictures.h"
#include "editor_texts.h"
#include "platform/desktop.h"
#include "platform/document_history.h"
#include "platform/export_target.h"
#include "platform/file_io.h"
#include "platform/recovery.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/editor_palette_file.h"
#include "quillsmithery/model/figure.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_loader_listing.h"
#include "quillsmithery/model/sprite_source.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/palette_file.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/listing_beside.h"
#include "shared/ui/source_files.h"
#include "sheet_dialog.h"
#include "sprite_sheet_png.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace quill::ui {

namespace {

const QString Unknown_File_Title = "Fichier inconnu.";
const QString Not_A_Bank_Text = "Le fichier sélectionné n'est pas un format de banque reconnu. "
                                "Impossible d'ouvrir le fichier.";
const QString Unreadable_Text = "Impossible de lire le fichier sélectionné.";

const QString New_Bank_Title = "Nouvelle banque";
const QString New_Bank_Question = "Désirez-vous vraiment créer une nouvelle banque de sprites?";
const QString Bank_Filter = "Sprites Bank|*.sbk";
const cpc::ui::DiscVoice Disc_Voice{platform::Language::French, Done_Title, Error_Title};
const QString Bank_Pattern = "*.sbk";
const QString Sheet_Filter = "Planche PNG|*.png";
const QString Sheet_Pattern = "*.png";
const QString Not_A_Palette_Text = "Le fichier sélectionné n'est pas un format de palette reconnu. "
                                   "Impossible d'ouvrir le fichier.";

// A listing of more sprites than the CPC 6128 can compile still goes out as it is, with a warning.
QString listingDoneText(int usedSprites) {
    QString text = "Code Basic généré!";
    if (usedSprites > Cpc6128_Loader_Limit)
        text += QString("\n\nCe listing contient %1 sprites : un CPC 6128 ne peut en compiler "
                        "que %2 au plus de cette façon (il s'arrête sur « Memory full »).")
                    .arg(usedSprites)
                    .arg(Cpc6128_Loader_Limit);
    return text;
}

// What of the animation file beside an opened bank was not taken, and what a save does with it;
// a long list says its first lines and how many more, so the message still fits on the screen.
QString animationsNotTakenText(const QString& bankName, const AnimationsBeside& animations) {
    constexpr std::size_t Lines_Shown = 10;
    QString text = QString("La banque est ouverte, sans ce qui suit de son fichier d'animations "
                           "%1 :\n")
                       .arg(QFileInfo(animationFilePath(bankName)).fileName());
    if (!animations.unread.isEmpty())
        return text + unreadText(animations.unread) +
               "\n\nEnregistrer la banque laissera ce fichier tel qu'il est.";
    const auto& skipped = animations.skipped;
    for (std::size_t k = 0; k < skipped.size() && k < Lines_Shown; ++k)
        text += (k > 0 ? "\n" : "") + skippedLineText(skipped[k]);
    if (skipped.size() > Lines_Shown)
        text += QString(skipped.size() == Lines_Shown + 1 ? "\n… et %1 autre ligne."
                                                          : "\n… et %1 autres lignes.")
                    .arg(skipped.size() - Lines_Shown);
    return text +
           "\n\nEnregistrer la banque gardera ces lignes telles qu'elles sont, à leur place.";
}

const QString Bank_Not_Saved = "La banque n'a pas été enregistrée.";
const QString Neither_Saved = "Les animations n'ont pas été enregistrées, ni la banque.";

} // namespace

BankFileCommands::BankFileCommands(QWidget& window, platform::Desktop& desktop,
                                   SpriteEditor& editor, platform::DocumentHistory& history)
    : QObject(&window), window_(window), desktop_(desktop), editor_(editor), history_(history),
      recovery_(new platform::Recovery(
          history, platform::Language::French,
          {[this] { return bankFile_; }, [this] { return recoveryParts(); },
           [this](const QString& file, const std::vector<std::vector<std::uint8_t>>& parts) {
               return takeRecoveredBank(file, parts);
           }})) {}

void BankFileCommands::offerRecovery() {
    recovery_->offerCopies(&window_, desktop_);
}

std::string BankFileCommands::animationText() const {
    return quill::writeAnimationFile(editor_.animations(), animationText_);
}

std::vector<std::vector<std::uint8_t>> BankFileCommands::recoveryParts() const {
    std::vector<std::vector<std::uint8_t>> parts{
        saveSpriteBank(editor_.spriteBank(), editor_.palette())};
    if (const std::string text = animationText(); !isBlankAnimationText(text))
        parts.emplace_back(text.begin(), text.end());
    return parts;
}

static_assert(Bank_File_Size + Animation_File_Limit + platform::Recovery_Path_Limit + 64 <=
                  platform::Recovery_Copy_Limit,
              "a recovery copy holds any bank and animation file that were read");

// A copy is checked as the files it stands for are: the bank whole, the animations' text within
// the file's limit, with the lines that are no animation kept as a save keeps them. An animation
// file beside the bank that cannot be read stays as it is, as when the bank is opened.
bool BankFileCommands::takeRecoveredBank(const QString& bankFile,
                                         const std::vector<std::vector<std::uint8_t>>& parts) {
    if (parts.size() > 2) return false;
    const auto contents = loadSpriteBank(parts.front());
    if (!contents) return false;
    AnimationsBeside animations;
    if (parts.size() == 2) {
        AnimationFile read = readAnimationFile(parts.back());
        if (read.tooLong) return false;
        animations = {std::move(read.animations), std::move(read.text), {}, {}};
    }
    if (!bankFile.isEmpty()) animations.unread = readAnimationsBeside(bankFile).unread;
    editor_.replaceBank(contents->bank, contents->palette);
    replaceBank(bankFile, std::move(animations));
    history_.resetClean();
    return true;
}

bool BankFileCommands::maySetBankAside() {
    return history_.maySetAside(&window_, desktop_,
                                "La banque a été modifiée. Enregistrer les changements ?",
                                [this] { return saveBankToFile(); });
}

// Nouvelle banque and its like: the usual question, or, when there are changes not saved,
// the question whether to save them, which the user answers instead.
bool BankFileCommands::mayStartNewBank() {
    if (!history_.isClean()) return maySetBankAside();
    return desktop_.askYesNo(&window_, New_Bank_Title, New_Bank_Question);
}

// After a new bank, an open or an import: a history of its own, nothing to save yet.
void BankFileCommands::replaceBank(const QString& bankFile, AnimationsBeside animations) {
    editor_.setAnimations(std::move(animations.animations));
    animationText_ = std::move(animations.text);
    unreadAnimationFile_ = animations.unread.isEmpty() ? QString() : animationFilePath(bankFile);
    unreadReason_ = animations.unread;
    setBankFile(bankFile);
    history_.clear();
    emit bankReplaced();
}

void BankFileCommands::newBank() {
    if (!mayStartNewBank()) return;
    editor_.resetBank();
    replaceBank({});
}

void BankFileCommands::openBank() {
    if (!maySetBankAside()) return;
    if (const auto name = desktop_.chooseFileToOpen(
            &window_, {"Ouvrir une banque de sprites", Bank_Filter, Bank_Pattern, bankFile_, {}}))
        readBank(*name);
}

void BankFileCommands::openBankFile(const QString& name) {
    if (maySetBankAside()) readBank(name);
}

void BankFileCommands::readBank(const QString& name) {
    const auto contents = readKnownFile(name, Bank_File_Size, loadSpriteBank, Not_A_Bank_Text);
    if (!contents) return;
    editor_.replaceBank(contents->bank, contents->palette);
    AnimationsBeside animations = readAnimationsBeside(name);
    const QString notTaken = animations.skipped.empty() && animations.unread.isEmpty()
                                 ? QString()
                                 : animationsNotTakenText(name, animations);
    replaceBank(name, std::move(animations));
    if (!notTaken.isEmpty())
        desktop_.showMessage(&window_, Error_Title, notTaken, platform::MessageIcon::Critical);
}

void BankFileCommands::saveBank() {
    saveBankToFile();
}

void BankFileCommands::saveBankInPlace() {
    if (bankFile_.isEmpty())
        saveBankToFile();
    else
        writeBankFile(bankFile_);
}

bool BankFileCommands::saveBankToFile() {
    const auto name = desktop_.chooseFileToSave(
        &window_, {"Enregistrer la banque de sprites", Bank_Filter, Bank_Pattern, bankFile_, {}});
    if (!name || !writeBankFile(*name)) return false;
    desktop_.showMessage(&window_, Done_Title, "Banque enregistrée!", platform::MessageIcon::None);
    return true;
}

// Both files are checked before either is written, so that a save refused leaves both as they
// were.
bool BankFileCommands::writeBankFile(const QString& name) {
    const QString animationPath = animationFilePath(name);
    const std::string animations = animationText();
    const bool blank = isBlankAnimationText(animations);
    // The file that could not be read at the opening: what it holds is unknown, so it stays.
    const bool leftAsItIs = platform::sameFile(animationPath, unreadAnimationFile_);
    if (const QString refusal = platform::documentTargetRefusal(name); !refusal.isEmpty())
        return isWritten({false, refusal}, name, Bank_Not_Saved);
    if (leftAsItIs && !blank)
        return isWritten({false, QString("il n'a pas pu être lu à l'ouverture de la banque (%1) : "
                                         "l'écrire perdrait ce qu'il contient. Enregistrez la "
                                         "banque sous un autre nom pour garder ses animations.")
                                     .arg(unreadReason_)},
                         animationPath, Neither_Saved);
    if (const QString refusal =
            leftAsItIs ? QString() : platform::documentTargetRefusal(animationPath);
        !refusal.isEmpty())
        return isWritten({false, refusal}, animationPath, Neither_Saved);

    if (!isWritten(
            platform::writeFileWhole(name, saveSpriteBank(editor_.spriteBank(), editor_.palette())),
            name, "La banque n'a pas été enregistrée : le fichier n'a pas pu être écrit.") ||
        (!leftAsItIs && !writeAnimationFile(animationPath, animations, blank)))
        return false;
    history_.setClean();
    setBankFile(name);
    return true;
}

// The animations go beside the bank. A bank with none, and no other line for its file, has no
// such file: one left there from before would give the bank, once opened again, animations it
// no longer has.
bool BankFileCommands::writeAnimationFile(const QString& path, const std::string& text,
                                          bool blank) {
    if (!blank)
        return isWritten(
            platform::writeFileWhole(path, text), path,
            "Les animations n'ont pas été enregistrées : le fichier n'a pas pu être écrit.");
    if (!QFile::exists(path)) return true;
    return isWritten(platform::removeFile(path), path,
                     "Les animations d'avant n'ont pas été retirées : le fichier n'a pas pu être "
                     "supprimé.");
}

void BankFileCommands::setBankFile(const QString& name) {
    bankFile_ = name;
    emit bankFileChanged(name);
}

void BankFileCommands::writeLoaderListing() {
    const auto name = desktop_.chooseFileToSave(
        &window_, {Listing_Dialog_Title, "Fichier Basic|*.bas", "*.bas", bankFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    if (!isWritten(platform::writeFileWhole(*name, spriteLoaderListing(editor_.spriteBank())),
                   *name, Listing_Not_Written_Text))
        return;
    desktop_.showMessage(&window_, Done_Title,
                         listingDoneText(usedSpriteCount(editor_.spriteBank())),
                         platform::MessageIcon::None);
}

bool BankFileCommands::packed() const {
    return packedItem_ && packedItem_->isChecked();
}

void BankFileCommands::exportSpriteBinary() {
    const auto name = desktop_.chooseFileToSave(
        &window_, {"Exporter SPRITE.BIN", "Fichier binaire CPC|*.bin", "*.bin", bankFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    const auto bytes = cpc::ui::filePackedIf(&window_, platform::Language::French, packed(),
                                             spriteBinaryFile(editor_.spriteBank()));
    if (!bytes) return;
    if (!isWritten(platform::writeFileWhole(*name, *bytes), *name,
                   "SPRITE.BIN n'a pas été exporté : le fichier n'a pas pu être écrit."))
        return;
    desktop_.showMessage(&window_, Done_Title, "SPRITE.BIN exporté!", platform::MessageIcon::None);
}

bool BankFileCommands::isWritten(const platform::WriteResult& result, const QString& name,
                                 const QString& failure) {
    if (!result)
        desktop_.showMessage(&window_, Error_Title,
                             platform::failureText(failure, name, result.reason),
                             platform::MessageIcon::Critical);
    return result.written;
}

bool BankFileCommands::mayExportTo(const QString& name) {
    return platform::mayExportTo(&window_, desktop_, name, bankFile_, Error_Title,
                                 platform::Language::French);
}

void BankFileCommands::exportToDisc() {
    cpc::ui::exportToDisc(
        &window_, desktop_, bankFile_, Sprite_Disc_Names,
        [&](const auto& names) {
            return spriteDiscFiles(editor_.spriteBank(), editor_.palette(), names);
        },
        Disc_Voice);
}

namespace {

const QString Masks_Question = "Écrire les sprites avec leurs masques (le stylo 0 transparent) ?";

} // namespace

// Pen 0 as the transparent one is the game's choice: asked before the name of the file.
void BankFileCommands::exportSource() {
    const bool masked = desktop_.askYesNo(&window_, {}, Masks_Question);
    cpc::ui::exportSource(
        &window_, desktop_, bankFile_,
        spriteSourceBlocks(editor_.spriteBank(), editor_.palette(),
                           masked ? SpriteMasks::Interleaved : SpriteMasks::Without),
        packed(), platform::Language::French, Error_Title);
}

namespace {

QString spriteCountText(std::span<const std::uint8_t> bytes) {
    const auto count = spritesOfBinary(bytes).size();
    return QString(count == 1 ? "%1 sprite" : "%1 sprites").arg(count);
}

// Bytes that read both ways come from another program: the user says which they are. The packed
// reading comes first, the default: raw sprites are seldom a whole ZX0 stream by chance, while
// one packed file in 64 is a whole number of sprites long.
std::optional<std::vector<std::uint8_t>> readingChosen(QWidget* window, platform::Desktop& desktop,
                                                       SpriteBinaryReadings readings) {
    if (!readings.raw) return std::move(readings.packed);
    if (!readings.packed) return std::move(readings.raw);
    const auto choice = desktop.askChoice(
        window, "Importer SPRITE.BIN",
        QString("Ce fichier peut se lire de deux façons : compressé en ZX0, il donne %1 ; "
                "brut, il donne %2. Comment faut-il le lire ?")
            .arg(spriteCountText(*readings.packed), spriteCountText(*readings.raw)),
        {"Compressé (ZX0)", "Brut"});
    if (!choice) return std::nullopt;
    return std::move(*choice == 0 ? readings.packed : readings.raw);
}

} // namespace

void BankFileCommands::importSpriteBinary() {
    if (!mayStartNewBank()) return;
    const auto name = desktop_.chooseFileToOpen(
        &window_,
        {"Importer SPRITE.BIN", "SPRITE.BIN ou disquette|*.bin;*.dsk", "*.bin", bankFile_, {}});
    if (!name) return;
    Palette palette = editor_.palette();
    std::optional<std::vector<std::uint8_t>> records;
    if (cpc::ui::isDiscImage(*name)) {
        records = cpc::ui::readFromDisc(
            &window_, desktop_, *name,
            [](const cpc::disc::DiscFile& file) { return file.name.text() == "SPRITE.BIN"; },
            "Cette disquette ne contient pas de fichier SPRITE.BIN.", Disc_Voice);
    } else {
        QString reason;
        records = platform::readFileStart(*name, 1 << 16, &reason);
        if (!records)
            desktop_.showMessage(&window_, Error_Title,
                                 platform::failureText(Unreadable_Text, *name, reason),
                                 platform::MessageIcon::Critical);
        // A loose file takes the inks of the listing beside it, as an export left them.
        palette = cpc::ui::inksOfListingBeside(*name, {"SPRPAL.BAS", "PALETTE.BAS"}, palette)
                      .value_or(palette);
    }
    if (!records) return;
    if (cpc::hasDamagedHeader(*records))
        desktop_.showMessage(
            &window_, Error_Title,
            "L'en-tête de ce fichier est abîmé (sa somme de contrôle est fausse) : "
            "il est lu sans en-tête, comme le CPC le lirait.",
            platform::MessageIcon::Critical);
    SpriteBinaryReadings readings = spriteBinaryReadings(cpc::disc::fileData(*records));
    if (!readings.raw && !readings.packed) {
        desktop_.showMessage(&window_, Error_Title,
                             "Ce fichier n'est ni un SPRITE.BIN ni un SPRITE.BIN compressé en ZX0 "
                             ": il n'a pas été importé.",
                             platform::MessageIcon::Critical);
        return;
    }
    const auto bytes = readingChosen(&window_, desktop_, std::move(readings));
    if (!bytes) return;
    SpriteBank bank{};
    const std::vector<Sprite> sprites = spritesOfBinary(*bytes);
    for (std::size_t i = 0; i < sprites.size() && i < Last_Editable_Sprite; ++i)
        bank[i + 1] = sprites[i];
    editor_.replaceBank(bank, palette);
    replaceBank({});
}

void BankFileCommands::exportSheet() {
    if (sheetSprites(editor_.spriteBank()).empty()) {
        desktop_.showMessage(&window_, Error_Title, Empty_Sheet_Text,
                             platform::MessageIcon::Critical);
        return;
    }
    SheetDialog choices(SheetDialog::Purpose::Export, &window_);
    if (choices.exec() != QDialog::Accepted) return;
    const auto name = desktop_.chooseFileToSave(
        &window_, {"Exporter une planche PNG", Sheet_Filter, Sheet_Pattern, bankFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    if (!isWritten(platform::writeFileWhole(
                       *name, sheetPng(editor_.spriteBank(), editor_.palette(), choices.layout())),
                   *name,
                   "La planche PNG n'a pas été exportée : le fichier n'a pas pu être écrit."))
        return;
    desktop_.showMessage(&window_, Done_Title, "Planche PNG exportée!",
                         platform::MessageIcon::None);
}

// The current sprite's animation as it plays, at twice the CPC's size.
void BankFileCommands::exportAnimationGif() {
    const Animation* animation = animationHolding(editor_.animations(), editor_.currentSprite());
    if (!animation) {
        desktop_.showMessage(&window_, Error_Title, No_Animation_Text,
                             platform::MessageIcon::Critical);
        return;
    }
    const auto name = desktop_.chooseFileToSave(
        &window_, {"Exporter l'animation en GIF", "Image GIF|*.gif", "*.gif", bankFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    const auto gif =
        animatedGif(penFrames(editor_.spriteBank(), *animation, playingOrder(*animation)),
                    editor_.palette(), Default_Picture_Zoom);
    const QString failure = "Le GIF n'a pas été exporté : le fichier n'a pas pu être écrit.";
    if (!isWritten(gif.empty() ? platform::WriteResult{false, "l'image GIF n'a pas pu être codée"}
                               : platform::writeFileWhole(*name, gif),
                   *name, failure))
        return;
    desktop_.showMessage(&window_, Done_Title, "Animation exportée en GIF!",
                         platform::MessageIcon::None);
}

std::optional<SpriteMasks> BankFileCommands::animationMasks() {
    if (editor_.animations().empty()) {
        desktop_.showMessage(&window_, Error_Title, "La banque n'a aucune animation à exporter.",
                             platform::MessageIcon::Critical);
        return std::nullopt;
    }
    return desktop_.askYesNo(&window_, {}, Masks_Question) ? SpriteMasks::Interleaved
                                                           : SpriteMasks::Without;
}

void BankFileCommands::exportAnimationSource() {
    const auto masks = animationMasks();
    if (!masks) return;
    cpc::ui::exportSource(&window_, desktop_, bankFile_,
                          animationSourceBlocks(editor_.spriteBank(), editor_.palette(),
                                                editor_.animations(), *masks),
                          packed(), platform::Language::French, Error_Title);
}

void BankFileCommands::exportAnimationBinary() {
    const auto masks = animationMasks();
    if (!masks) return;
    if (animationBinary(editor_.spriteBank(), editor_.animations(), *masks).size() >
        Longest_Animation_Binary) {
        desktop_.showMessage(&window_, Error_Title,
                             QString("Les images des animations ne tiennent pas en mémoire de "
                                     "&6000 à &A67B (%1 octets au plus).")
                                 .arg(Longest_Animation_Binary),
                             platform::MessageIcon::Critical);
        return;
    }
    const auto name = desktop_.chooseFileToSave(&window_, {"Exporter les animations en binaire",
                                                           "Fichier binaire CPC|*.bin",
                                                           "*.bin",
                                                           bankFile_,
                                                           {}});
    if (!name || !mayExportTo(*name)) return;
    // The header names the file it is in, when the CPC can take that name.
    const auto header = cpc::ui::headerNameOf(*name);
    const auto bytes =
        cpc::ui::filePackedIf(&window_, platform::Language::French, packed(),
                              animationBinaryFile(editor_.spriteBank(), editor_.animations(),
                                                  *masks, header.value_or(Animation_Binary_Name)));
    if (!bytes) return;
    if (!isWritten(platform::writeFileWhole(*name, *bytes), *name,
                   "Les animations n'ont pas été exportées : le fichier n'a pas pu être écrit."))
        return;
    desktop_.showMessage(&window_, Done_Title, "Animations exportées!",
                         platform::MessageIcon::None);
}

void BankFileCommands::importSheet() {
    SheetDialog choices(SheetDialog::Purpose::Import, &window_);
    if (choices.exec() != QDialog::Accepted) return;
    const auto bytes =
        readChosenFile({"Importer une planche PNG", Sheet_Filter, Sheet_Pattern, bankFile_, {}},
                       Longest_Sheet_File);
    if (!bytes) return;
    const int first = editor_.currentSprite();
    const auto cut = readSheetPng(
        *bytes, {choices.layout().wide, choices.takePalette(), first}, editor_.palette(), [this] {
            return desktop_.askYesNo(
                &window_, "Importer une planche",
                "Chaque pixel de cette planche est répété deux fois en largeur : elle "
                "a sans doute été exportée avec des pixels deux fois plus larges.\n"
                "La lire avec des pixels deux fois plus larges ?");
        });
    if (const auto* refusal = std::get_if<QString>(&cut)) {
        desktop_.showMessage(&window_, Error_Title, *refusal, platform::MessageIcon::Critical);
        return;
    }
    const CutSheet& sheet = std::get<CutSheet>(cut);
    emit framesRead("Importer une planche", first, sheet.sprites, sheet.palette, std::nullopt);
}

void BankFileCommands::importBankPalette() {
    takePalette({"Importer une palette depuis une banque de sprites",
                 Bank_Filter,
                 Bank_Pattern,
                 bankFile_,
                 {}},
                Bank_File_Size, loadBankPalette, Not_A_Bank_Text, "Importer une palette");
}

void BankFileCommands::loadPaletteFile() {
    takePalette({"Charger une palette", "Huefold Files|*.col", "*.col", bankFile_, {}},
                cpc::Palette_File_Size, loadEditorPaletteFile, Not_A_Palette_Text,
                "Charger une palette");
}

std::optional<platform::Bytes>
BankFileCommands::readChosenFile(const platform::FileDialogRequest& dialog, std::size_t fileSize) {
    const auto name = desktop_.chooseFileToOpen(&window_, dialog);
    if (!name) return std::nullopt;
    return readFile(*name, fileSize);
}

std::optional<platform::Bytes> BankFileCommands::readFile(const QString& name,
                                                          std::size_t fileSize) {
    // One byte more than the format's size, so that a longer file shows as such.
    QString reason;
    auto bytes = platform::readFileStart(name, fileSize + 1, &reason);
    if (!bytes)
        desktop_.showMessage(&window_, Error_Title,
                             platform::failureText(Unreadable_Text, name, reason),
                             platform::MessageIcon::Critical);
    return bytes;
}

template <typename Read>
auto BankFileCommands::readKnownFile(const QString& name, std::size_t fileSize, Read read,
                                     const QString& refusal) -> decltype(read({})) {
    const auto bytes = readFile(name, fileSize);
    if (!bytes) return std::nullopt;
    auto contents = read(*bytes);
    if (!contents)
        desktop_.showMessage(&window_, Unknown_File_Title, refusal,
                             platform::MessageIcon::Critical);
    return contents;
}

void BankFileCommands::takePalette(const platform::FileDialogRequest& dialog, std::size_t fileSize,
                                   PaletteReader read, const QString& refusal,
                                   const QString& step) {
    const auto name = desktop_.chooseFileToOpen(&window_, dialog);
    if (!name) return;
    if (const auto palette = readKnownFile(*name, fileSize, read, refusal))
        emit paletteRead(step, *palette);
}

} // namespace quill::ui
