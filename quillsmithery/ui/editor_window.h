#pragma once

#include "quillsmithery/model/sprite_editor.h"

#include <QMainWindow>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QPushButton;
class QScrollBar;

namespace platform {
class Desktop;
class DocumentHistory;
struct FileDialogRequest;
struct WriteResult;
} // namespace platform

namespace cpc::ui {
class FixedDialog;
}

namespace quill::ui {

class CanvasController;
class PenIndicator;
class PenSwatches;
class PreviewWindow;
class SpriteGrid;
class SpriteList;

// The sprite-bank editor's main window.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    EditorWindow(platform::Desktop& desktop, const QString& startDirectory);

    const SpriteEditor& model() const { return editor_; }
    // False while the palette window or the about box is open.
    bool isInputEnabled() const;

    // Repaints the grid from the current sprite and sets the caption.
    void showSprite();
    // Redraws the twenty thumbnails, their numbers and the frame from the scroll bar's value.
    void redrawSpriteList();

signals:
    // The bank, its palette or the current sprite changed: whatever shows them repaints.
    void bankChanged();

public slots:
    // Fichier
    void newBank();            // empties all 128 sprites, if confirmed; the palette stays
    void openBank();           // replaces the bank and its palette with a .sbk file's
    void saveBank();           // writes the bank and its palette as a .sbk file
    void saveBankInPlace();    // writes them back to the bank's own file, asking only for none
    void writeLoaderListing(); // writes the BASIC program that builds SPRITE.BIN on the CPC
    void
    exportSpriteBinary(); // writes SPRITE.BIN as the loader saves it, for any number of sprites
    void exportToDisc();  // puts SPRITE.BIN, SPRITES.BAS and SPRPAL.BAS on a .dsk image
    void importSpriteBinary(); // a new bank of a SPRITE.BIN's sprites, loose or on a .dsk
    void exportSource();       // the sprites, with their masks if asked, and the inks as source
    void exportSheet();        // the sprites up to the last used one as an indexed PNG
    void importSheet();        // a PNG sheet's cells into the sprites from the current one on
    void quit();
    // Aide
    void openGuide();
    void showAbout(); // the credits, in front of the disabled editor
    // Buttons and the Edition and Effets menus
    void editPalette();          // opens the palette window over the disabled editor
    void clearSprite();          // sets every pixel of the shown sprite to pen 0
    void cutSprite();            // copies the shown sprite, then clears it
    void copySprite();           // keeps the shown sprite for a later paste
    void pasteSprite();          // replaces the shown sprite with the one kept
    void importBankPalette();    // takes the palette of a .sbk file, leaving the sprites
    void flipHorizontally();     // turns the shown sprite upside down
    void flipVertically();       // mirrors the shown sprite left to right
    void loadPaletteFile();      // takes the palette of a .col file
    void showPreview();          // the sprites as the CPC shows them, together and in motion
    void selectPreviousSprite(); // Page Up and Page Down, the list following
    void selectNextSprite();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildControls();
    QPushButton* addButton(const char* name, const QString& text, QRect twipsArea,
                           void (EditorWindow::*handler)());
    // The list and the preview follow cells the canvas painted.
    void showPaintedSprite();
    void selectSpriteInList(int sprite);
    void refreshPenIndicator(MouseButton button);
    void thumbnailClicked(int k);
    void repaintPens();
    void enablePaste();
    void setPalette(const Palette& palette);
    // Shows a window that keeps the editor disabled until it closes.
    void openWhileDisabled(cpc::ui::FixedDialog* window);
    void setInputEnabled(bool enabled);

    // The start of a file chosen in an open dialog, and its name in `chosen` when asked for;
    // nothing when cancelled or unreadable.
    std::optional<std::vector<std::uint8_t>>
    readChosenFile(const platform::FileDialogRequest& dialog, std::size_t fileSize,
                   QString* chosen = nullptr);
    using PaletteReader = std::optional<Palette> (*)(std::span<const std::uint8_t>);
    // Importer and Charger: a palette from a file, refused unless `read` accepts the file.
    void takePalette(const platform::FileDialogRequest& dialog, std::size_t fileSize,
                     PaletteReader read, const QString& refusal, const QString& step);

    // The history: every change of a sprite or of the palette is one step.
    void changeSprite(const QString& step, const std::function<void()>& edit);
    void recordSpriteChange(const QString& step, const Sprite& before);
    void showChangedSprite(int slot);
    void changePalette(const QString& step, const Palette& palette);
    bool saveBankToFile();
    bool writeBankFile(const QString& name);
    void setBankFile(const QString& name);
    bool maySetBankAside();
    bool mayStartNewBank();
    void showNewBank(const QString& bankFile);
    // The exports' word on a chosen name: never the bank's own file.
    bool mayExportTo(const QString& name);
    // Whether a file was written; if not, the user is told `failure` with the file and the reason.
    bool isWritten(const platform::WriteResult& result, const QString& name,
                   const QString& failure);

    platform::Desktop& desktop_;
    const QString startDirectory_;
    SpriteEditor editor_;
    platform::DocumentHistory* history_;
    // The .sbk file the bank was opened from or last saved to; empty for a bank of no file.
    QString bankFile_;

    SpriteGrid* grid_ = nullptr;
    CanvasController* canvas_ = nullptr;
    PenSwatches* swatches_ = nullptr;
    PenIndicator* leftIndicator_ = nullptr;
    PenIndicator* rightIndicator_ = nullptr;
    SpriteList* list_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QWidget* tools_ = nullptr;
    QLabel* bankName_ = nullptr;
    PreviewWindow* preview_ = nullptr;
};

} // namespace quill::ui
