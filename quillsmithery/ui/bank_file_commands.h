#pragma once

#include "animation_files.h"
#include "quillsmithery/model/sprite_editor.h"
#include "quillsmithery/model/sprite_source.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace platform {
class Desktop;
class DocumentHistory;
class Recovery;
struct FileDialogRequest;
struct WriteResult;
} // namespace platform

namespace quill::ui {

// The Fichier menu's commands and the palette buttons that read a file: the bank's .sbk file
// read and written with its animations' .anim file beside it, the exports (listing, SPRITE.BIN,
// disc, source, sheet) and the imports. It asks and tells through the desktop, in front of the
// window; the bank it replaces is shown by the window, and what it takes into the bank (inks, a
// sheet) becomes a step of the window's history.
class BankFileCommands : public QObject {
    Q_OBJECT
public:
    BankFileCommands(QWidget& window, platform::Desktop& desktop, SpriteEditor& editor,
                     platform::DocumentHistory& history);

    // The .sbk file the bank was opened from or last saved to; empty for a bank of no file.
    const QString& bankFile() const { return bankFile_; }
    // The file menu's "Compressé (ZX0)" check box, which the binary and source exports follow.
    void setPackedItem(QAction* item) { packedItem_ = item; }
    // Whether the bank may go: no changes, or the user's answer to saving them, and the save.
    bool maySetBankAside();
    // At start: unsaved work a killed or crashed editor left, offered back.
    void offerRecovery();
    // As openBank() does with the file chosen, for a file named already: on the command line
    // or in Fichiers récents.
    void openBankFile(const QString& name);

public slots:
    void newBank();            // empties all 128 sprites, if confirmed; the palette stays
    void openBank();           // replaces the bank, its palette and animations with a .sbk file's
    void saveBank();           // writes the bank and its palette as a .sbk file, and animations
    void saveBankInPlace();    // writes them back to the bank's own file, asking only for none
    void writeLoaderListing(); // writes the BASIC program that builds SPRITE.BIN on the CPC
    void
    exportSpriteBinary(); // writes SPRITE.BIN as the loader saves it, for any number of sprites
    void exportToDisc();  // puts SPRITE.BIN, SPRITES.BAS and SPRPAL.BAS on a .dsk image
    void importSpriteBinary(); // a new bank of a SPRITE.BIN's sprites, loose or on a .dsk
    void exportSource();       // the sprites, with their masks if asked, and the inks as source
    void exportSheet();        // the sprites up to the last used one as an indexed PNG
    void exportAnimationGif(); // the current sprite's animation as an animated GIF
    // Every animation of the bank, each frame as one sprite: with its tables as source, or the
    // frames one after the other as a binary that loads where SPRITE.BIN does.
    void exportAnimationSource();
    void exportAnimationBinary();
    void importSheet();       // a PNG sheet's cells into the sprites from the current one on
    void importPicture();     // any picture's frames as figures, from the current sprite on
    void importBankPalette(); // takes the palette of a .sbk file, leaving the sprites
    void loadPaletteFile();   // takes the palette of a .col file

signals:
    // The bank's file, empty for none.
    void bankFileChanged(const QString& name);
    // A new bank, an open or an import replaced the bank, with a history of its own.
    void bankReplaced();
    // Inks read from a file, for the history's step `step`.
    void paletteRead(const QString& step, const quill::Palette& palette);
    // A sheet's or a picture's sprites, from sprite `first` on, and its inks, for the history's
    // step `step`; with the animations, the frames' one added, when one was asked for.
    void framesRead(const QString& step, int first, const std::vector<quill::Sprite>& sprites,
                    const quill::Palette& palette,
                    const std::optional<std::vector<quill::Animation>>& animations);

private:
    // The masks asked for, as the sprites' source asks; nothing, after saying so, for a bank
    // that has no animation to export.
    std::optional<SpriteMasks> animationMasks();
    // The start of a file chosen in an open dialog; nothing when cancelled or unreadable.
    std::optional<std::vector<std::uint8_t>>
    readChosenFile(const platform::FileDialogRequest& dialog, std::size_t fileSize);
    // The start of file `name`, or nothing, after saying why, when it cannot be read.
    std::optional<std::vector<std::uint8_t>> readFile(const QString& name, std::size_t fileSize);
    // The contents `read` takes from file `name`, or nothing: unreadable, or refused with
    // `refusal`.
    template <typename Read>
    auto readKnownFile(const QString& name, std::size_t fileSize, Read read, const QString& refusal)
        -> decltype(read({}));
    using PaletteReader = std::optional<Palette> (*)(std::span<const std::uint8_t>);
    // Importer and Charger: a palette from a file, refused unless `read` accepts the file.
    void takePalette(const platform::FileDialogRequest& dialog, std::size_t fileSize,
                     PaletteReader read, const QString& refusal, const QString& step);

    // The bank of .sbk file `name`, and its animations, in place of the present one.
    void readBank(const QString& name);
    bool saveBankToFile();
    // The one place a bank file is written: by Enregistrer, Enregistrer la banque and the
    // question before a bank is set aside.
    bool writeBankFile(const QString& name);
    // The .anim file `path` beside the bank written with `text`, or removed when `blank`.
    bool writeAnimationFile(const QString& path, const std::string& text, bool blank);
    void setBankFile(const QString& name);
    // The text of the bank's .anim file: its animations, with the lines of the file read that
    // were not taken.
    std::string animationText() const;
    // The bank as its recovery copy keeps it: the .sbk bytes, and the .anim text when it holds
    // a line; and such a copy taken back as unsaved changes of `bankFile`.
    std::vector<std::vector<std::uint8_t>> recoveryParts() const;
    bool takeRecoveredBank(const QString& bankFile,
                           const std::vector<std::vector<std::uint8_t>>& parts);
    bool mayStartNewBank();
    // The bank's file and animations, after a new bank, an open or an import.
    void replaceBank(const QString& bankFile, AnimationsBeside animations = {});
    // The exports' word on a chosen name: never the bank's own file.
    bool mayExportTo(const QString& name);
    // Whether a file was written; if not, the user is told `failure` with the file and the reason.
    bool isWritten(const platform::WriteResult& result, const QString& name,
                   const QString& failure);

    QWidget& window_;
    platform::Desktop& desktop_;
    SpriteEditor& editor_;
    platform::DocumentHistory& history_;
    QString bankFile_;
    // What the .anim file beside the bank held when it was read, for the saves to write back;
    // or the file that could not be read, and why, which the saves leave as it is.
    AnimationFileText animationText_;
    QString unreadAnimationFile_;
    QString unreadReason_;
    platform::Recovery* recovery_;
    QAction* packedItem_ = nullptr;
    bool packed() const;
};

} // namespace quill::ui
