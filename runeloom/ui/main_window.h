#pragma once

#include "runeloom/model/symbol_set.h"

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QPushButton;
class QScrollBar;

namespace platform {
class Desktop;
}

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

public slots:
    void m01_Click();      // New
    void m02_Click();      // Open file...
    void m03_Click();      // Save symbols
    void m06_Click();      // Reset
    void m07_Click();      // Quit
    void m08_Click();      // Generate BASIC Code
    void m31_Click();      // About Runeloom...
    void Command1_Click(); // Cut
    void Command2_Click(); // Copy
    void Command3_Click(); // Paste
    void Command4_Click(); // Clear
    void Command5_Click(); // Rotate 90°
    void Command6_Click(); // Invert
    void Command7_Click(); // Flip H
    void Command8_Click(); // Flip V

private:
    void buildMenus();
    void buildControls();
    void toggleCell(int pixel);
    void symbolClicked(int k);
    void enablePaste();
    // Open and Reset: a whole set replaces the present one, and symbol 33 is shown.
    void takeSet(const QString& path, const QString& refusal);
    void backToFirstSymbol();

    platform::Desktop& desktop_;
    const QString startDirectory_;
    SymbolEditor editor_;

    SymbolGrid* grid_ = nullptr;
    std::array<QLabel*, Glyph_Side> rowValues_{};
    SymbolList* list_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QAction* pasteAction_ = nullptr;
};

} // namespace rune::ui
