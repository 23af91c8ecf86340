#pragma once

#include "runeloom/model/symbol_set.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QSpinBox;

namespace platform {
class Desktop;
class DocumentHistory;
class Recovery;
} // namespace platform

namespace rune::ui {

class SymbolGrid;
class SymbolList;

// The character designer's only window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(platform::Desktop& desktop, const QString& startDirectory);

    const SymbolEditor& model() const { return editor_; }

    // Brings grid, row values, list, highlight and caption in line with the model.
    void refreshView();
    // At start: unsaved work a killed or crashed Runeloom left, offered back.
    void offerRecovery();

public slots:
    // Files
    void newSet();  // blanks every symbol from 33 to 255
    void openSet(); // replaces the set with a .rlm or .sym file's
    void saveSet(); // writes the set as a .rlm file
    // Each export asks for the codes it writes, the whole set offered.
    void writeListing();        // writes the SYMBOL AFTER listing of those codes
    void exportToDisc();        // puts that listing on a .dsk image as SYMBOLS.BAS
    void exportSource();        // writes those codes as assembler or C source
    void resetToReferenceSet(); // replaces the set with the reference set "default.rlm"
    // As Open does with the file chosen, for a file named at start or in Recent Files.
    void openSetFile(const QString& path);
    void quit();
    // ?
    void openGuide();
    void showAbout();
    // Buttons and the Edit and Modify menus, all on the shown symbol
    void cutSymbol();   // copies it, then blanks it
    void copySymbol();  // keeps it for a later paste
    void pasteSymbol(); // replaces it with the one kept
    void clearSymbol();
    void rotateSymbol();     // a quarter turn clockwise
    void invertSymbol();     // every pixel set becomes clear and back
    void flipHorizontally(); // turns it upside down
    void flipVertically();   // mirrors it left to right

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct CodeRange {
        int first;
        int last;
    };
    // The first and last codes an export titled `title` writes; nothing when cancelled.
    std::optional<CodeRange> askCodeRange(const QString& title);
    void buildMenus();
    void buildControls();
    void layOutControls(QSize client);
    // A stroke toggles the cell pressed, gives the cells dragged through the same state and is
    // one step of the history.
    void startStroke(int pixel);
    void continueStroke(const QList<int>& pixels);
    void endStroke();
    void showCellsChanged();
    void symbolClicked(int k);
    void focusCodeField(); // Ctrl+G: the code field, its text selected for a new code
    void enablePaste();
    // Open and Reset: a whole set replaces the present one, and symbol 33 is shown; false, after
    // saying why, when the file is not read.
    bool takeSet(const QString& path, const QString& unreadable, const QString& refusal);
    // Open's reading of the file chosen, which then heads the recent files.
    void readSet(const QString& path);
    void backToFirstSymbol();
    // A recovery copy's one part, a set file's bytes, as unsaved changes of `file`.
    bool takeRecoveredSet(const QString& file, const std::vector<std::vector<std::uint8_t>>& parts);

    // The history: every change of a symbol is one step.
    void changeSymbol(const QString& step, const std::function<void()>& edit);
    void recordSymbolChange(const QString& step, const Glyph& before);
    void showChangedSymbol(int code);
    bool saveSetToFile();
    bool maySetSetAside();

    platform::Desktop& desktop_;
    const QString startDirectory_;
    SymbolEditor editor_;
    platform::DocumentHistory* history_;
    // The .rlm file the set was read from or last saved to; empty for a new set.
    QString setFile_;
    platform::Recovery* recovery_;
    QAction* packedItem_ = nullptr; // "Compressed (ZX0)", followed by the source export

    // The symbol before the stroke under way, and the state its cells are given.
    Glyph strokeBefore_{};
    bool strokeInk_ = false;

    SymbolGrid* grid_ = nullptr;
    QScrollArea* gridArea_ = nullptr;
    QGroupBox* frame_ = nullptr;
    // The controls under the grid, and where the default window has them.
    std::vector<std::pair<QWidget*, QPoint>> underGrid_;
    std::array<QLabel*, Glyph_Side> rowValues_{};
    SymbolList* list_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QSpinBox* codeField_ = nullptr;
    // Where the focus goes back once a code is entered: the grid, or the list when it had it.
    QWidget* beforeCodeField_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QAction* pasteAction_ = nullptr;
};

} // namespace rune::ui
