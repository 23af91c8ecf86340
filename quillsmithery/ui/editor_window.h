#pragma once

#include "quillsmithery/model/sprite_editor.h"

#include <QMainWindow>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QPushButton;
class QScrollBar;

namespace platform {
class Desktop;
struct FileDialogRequest;
} // namespace platform

namespace cpc::ui {
class FixedDialog;
}

namespace quill::ui {

class PenIndicator;
class PenSwatches;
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

public slots:
    void m01_Click();      // Nouvelle banque
    void m02_Click();      // Ouvrir une banque
    void m03_Click();      // Enregistrer la banque
    void m05_Click();      // Générer le code Basic
    void m07_Click();      // Quitter
    void m31_Click();      // Guide d'utilisation
    void m32_Click();      // A propos de ...
    void Command1_Click(); // Palette
    void Command2_Click(); // Effacer
    void Command3_Click(); // Couper
    void Command4_Click(); // Copier
    void Command5_Click(); // Coller
    void Command6_Click(); // Importer
    void Command7_Click(); // Retournement Horizontal
    void Command8_Click(); // Retournement Vertical
    void Command9_Click(); // Charger

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    QPushButton* addButton(const char* name, const QString& text, QRect twipsArea,
                           void (EditorWindow::*handler)());
    void paintCell(int pixel, MouseButton button);
    void pickPen(Pen pen, MouseButton button);
    void thumbnailClicked(int k);
    void repaintPens();
    void enablePaste();
    void setPalette(const Palette& palette);
    // Shows a window that keeps the editor disabled until it closes.
    void openWhileDisabled(cpc::ui::FixedDialog* window);
    void setInputEnabled(bool enabled);

    // The start of a file chosen in an open dialog; nothing when cancelled or unreadable.
    std::optional<std::vector<std::uint8_t>>
    readChosenFile(const platform::FileDialogRequest& dialog, std::size_t fileSize);
    using PaletteReader = std::optional<Palette> (*)(std::span<const std::uint8_t>);
    // Importer and Charger: a palette from a file, refused unless `read` accepts the file.
    void takePalette(const platform::FileDialogRequest& dialog, std::size_t fileSize,
                     PaletteReader read, const QString& refusal);

    platform::Desktop& desktop_;
    const QString startDirectory_;
    SpriteEditor editor_;

    SpriteGrid* grid_ = nullptr;
    PenSwatches* swatches_ = nullptr;
    PenIndicator* leftIndicator_ = nullptr;
    PenIndicator* rightIndicator_ = nullptr;
    SpriteList* list_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QAction* pasteAction_ = nullptr;
};

} // namespace quill::ui
