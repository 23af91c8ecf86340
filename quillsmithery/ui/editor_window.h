#pragma once

#include "quillsmithery/model/edit_target.h"
#include "quillsmithery/model/sprite_editor.h"
#include "region_clipboard.h"

#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace platform {
class Desktop;
class DocumentHistory;
} // namespace platform

namespace cpc::ui {
class FixedDialog;
}

namespace quill::ui {

class BankFileCommands;
class CanvasController;
class PenIndicator;
class PenSwatches;
class PreviewWindow;
class SpriteGrid;
class SpriteList;
class SpriteRangeCommands;

// The sprite-bank editor's main window.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(platform::Desktop& desktop);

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
    // Fichier (its file commands are BankFileCommands')
    void openBankFile(const QString& name); // as Ouvrir une banque does with the file chosen
    void quit();
    // Aide
    void openGuide();
    void showAbout(); // the credits, in front of the disabled editor
    // At start, before the credits: unsaved work a killed or crashed editor left, offered back.
    void offerRecovery();
    // Buttons and the Edition and Effets menus
    void editPalette();          // opens the palette window over the disabled editor
    void clearSprite();          // sets every pixel of the shown sprite to pen 0
    void cutSprite();            // copies the shown sprite, then clears it
    void copySprite();           // keeps the shown sprite for a later paste
    void pasteSprite();          // replaces the shown sprite with the one kept
    void pasteTransparently();   // what was copied floats, pen 0 transparent
    void flipHorizontally();     // turns the shown sprite upside down
    void flipVertically();       // mirrors the shown sprite left to right
    void showPreview();          // the sprites as the CPC shows them, together and in motion
    void duplicateFrame();       // copies the current frame into the next, the animation's too
    void selectPreviousSprite(); // Page Up and Page Down, the list following
    void selectNextSprite();
    // Effets, in pen_commands.cpp: a pen replaced by another, or two pens swapped with their
    // inks, each one step.
    void replacePen();
    void swapPens();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildControls();
    void layOutControls(QSize client);
    template <typename Receiver>
    QPushButton* addButton(const char* name, const QString& text, QRect twipsArea,
                           Receiver* receiver, void (Receiver::*handler)());
    void showBankFile(const QString& name);
    // The list and the preview follow cells the canvas painted.
    void showPaintedSprite();
    void selectSpriteInList(int sprite);
    void refreshPenIndicator(MouseButton button);
    void thumbnailClicked(int k);
    void repaintPens();
    // Coller takes what was copied here, or a picture any program put on the clipboard.
    void updatePasteItems();
    // Shows a window that keeps the editor disabled until it closes.
    void openWhileDisabled(cpc::ui::FixedDialog* window);
    // Docks the timeline, or makes it float: then the point it goes to once shown.
    std::optional<QPoint> placeTimeline();
    void setInputEnabled(bool enabled);

    // The history: every change of the bank is one step, made here, then recorded; undo and
    // redo show the sprite `shown`, or leave the current one be.
    // `alongside` runs at the step and at each undo and redo, told which side the bank took.
    void recordChange(const QString& step, const BankChange& change, std::optional<int> shown,
                      const std::function<void(bool after)>& alongside = {});
    void showChangedSprite(int slot);
    void changePalette(const QString& step, const Palette& palette);
    // Sprites from `first` on and the inks at once, as a sheet brings them; a picture's frames
    // bring an animation too.
    void changeSprites(const QString& step, int first, const std::vector<Sprite>& sprites,
                       const Palette& palette,
                       const std::optional<std::vector<Animation>>& animations = std::nullopt);
    // One step over several sprites, the animations and the inks at once (a whole figure's
    // edit, a frame duplicated, an animation added or changed, pens swapped with their inks),
    // coming back to the current sprite.
    void changeBank(const QString& step, const SpriteChanges& changes,
                    const std::optional<std::vector<Animation>>& animations = std::nullopt,
                    const std::optional<Palette>& palette = std::nullopt,
                    const std::function<void(bool after)>& alongside = {});
    // Copier's and Couper's copy; a flip or a shift of what the edits act on.
    void copyTarget(const EditTarget& target);
    void transformTarget(const QString& step,
                         const std::function<SpriteChanges(const EditTarget&)>& edit);
    void showNewBank();
    // A selection's copies and pastes; with no selection the commands do what they always did.
    void addSelectionKeys(QWidget* client);
    bool pasteFloating(RegionDrop drop);
    // Inks read from a file: the sprites keep their pens, or their colours as far as the new
    // inks allow, as the user answers.
    void takeReadPalette(const QString& step, const Palette& palette);

    platform::Desktop& desktop_;
    SpriteEditor editor_;
    platform::DocumentHistory* history_;
    BankFileCommands* files_;
    RegionClipboard clipboard_;
    SpriteRangeCommands* ranges_;

    SpriteGrid* grid_ = nullptr;
    QScrollArea* gridArea_ = nullptr;
    // Each control's place in the default window, and the way it follows the grid's growth.
    struct DrawnControl {
        QWidget* control;
        QRect drawn;
        Qt::Orientation follows;
    };
    std::vector<DrawnControl> drawn_;
    CanvasController* canvas_ = nullptr;
    PenSwatches* swatches_ = nullptr;
    PenIndicator* leftIndicator_ = nullptr;
    PenIndicator* rightIndicator_ = nullptr;
    SpriteList* list_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* pasteTransparentAction_ = nullptr;
    bool copiedHere_ = false; // a cut or a copy since the start: Coller has it to paste
    QAction* figureMode_ = nullptr;
    QWidget* tools_ = nullptr;
    QLabel* bankName_ = nullptr;
    PreviewWindow* preview_ = nullptr;
};

} // namespace quill::ui
