#pragma once

#include "fixed_dialog.h"
#include "platform/program.h"
#include "shared/model/hardware_color_names.h"
#include "shared/model/hardware_colors.h"

#include <QString>
#include <vector>

class QLabel;

namespace platform {
class Desktop;
}

namespace cpc::ui {

// The words the palette window's cells are described with, in tooltips and to screen readers.
struct CellWords {
    QString penFormat;   // "Pen %1: colour %2", with the pen and its colour number
    QString colorFormat; // "Colour %1: %2", with the number and the colour's name
    const ColorNames* colorNames;
};

// The palette window is one window in two programs; what differs between them is this data.
struct PaletteWindowVariant {
    enum class Action { Reset, LoadColors, SaveColors, Help, GenBasic, Ok };
    struct Button {
        const char* objectName;
        QString text;
        int leftTwips;
        int widthTwips;
        Action action;
    };
    // The texts of the BASIC export of the palette.
    struct BasicTexts {
        QString dialogTitle;
        QString filter;
        QString pattern;
        QString doneMessage;
        QString failedMessage;
    };

    QString caption;
    QString colorGridLabel;
    int colorGridLabelWidthTwips;
    QString penRowLabel;
    int penRowLabelWidthTwips;
    QString selectedPenLabel; // the caption of the selected pen's number
    std::vector<Button> buttons;
    BasicTexts basic;
    // Whether the listing may also go onto a .dsk image, as PALETTE.BAS: the dialog then offers
    // disc images beside BASIC files.
    bool basicToDisc = false;
    CellWords words;
    // The titles of confirmations and of failures; empty: the program's name.
    QString doneTitle;
    QString errorTitle;
    // The names of the steps, as Undo and Redo show them.
    struct StepNames {
        QString color, reset, load;
    };
    StepNames steps;
    // The language of the window's own refusals.
    platform::Language language = platform::Language::English;
};

// A row or grid of coloured cells, each chosen by a click or, with the keyboard, by the arrow
// keys and Space or Enter. The cell under the keyboard is what screen readers hear.
class CellPicker : public QWidget {
    Q_OBJECT
public:
    CellPicker(int cells, int columns, QWidget* parent);

signals:
    void cellChosen(int cell);

protected:
    virtual QRect rectOf(int cell) const = 0;
    virtual QString describe(int cell) const = 0;
    // The focus frame, drawn by the painting of the subclass.
    void paintFocus(QPainter& painter) const;
    // Tells screen readers the focused cell again, after its colour changed.
    void refreshDescription();

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    int cellAt(QPoint pos) const;
    void focusCell(int cell);

    const int cells_;
    const int columns_;
    int focused_ = 0;
};

// The 27 hardware colours, three rows of nine: one row per green level, three groups of three
// per row (one per red level, blue rising within a group), each with its firmware number.
class ColorGrid : public CellPicker {
    Q_OBJECT
public:
    ColorGrid(const CellWords& words, QWidget* parent);
    static QRect cellRect(int color);

protected:
    QRect rectOf(int cell) const override { return cellRect(cell); }
    QString describe(int cell) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    const CellWords& words_;
};

// The 16 pens in a row, each with its number, and the red marker around the selected one.
class PenRow : public CellPicker {
    Q_OBJECT
public:
    PenRow(const Palette& pens, const CellWords& words, QWidget* parent);
    static QRect cellRect(int pen);
    void setSelected(Pen pen);
    Pen selected() const { return selected_; }
    // Repaints after a change of colour.
    void penColorsChanged();

protected:
    QRect rectOf(int cell) const override { return cellRect(cell); }
    QString describe(int cell) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    const Palette& pens_;
    const CellWords& words_;
    Pen selected_{0};
};

// Gives each of the 16 pens one of the 27 hardware colours: a click on a pen selects it, a
// click on a colour gives that colour to the selected pen.
class PaletteWindow : public FixedDialog {
    Q_OBJECT
public:
    PaletteWindow(const PaletteWindowVariant& variant, const Palette& pens,
                  platform::Desktop& desktop, QWidget* parent = nullptr);

    const Palette& pens() const { return pens_; }
    Pen selectedPen() const;

    void selectPen(int pen);                // the pen that the next colour click recolours
    void giveColorToSelectedPen(int color); // a hardware colour 0..26
    void resetPens();                       // back to the firmware's default inks
    void writePaletteListing();             // writes the pens as a BASIC INK listing
    bool savePalette();                     // writes the pens as a .col file; false if not
    void loadPalette();                     // takes the pens of a .col file
    // As loadPalette() does with the file chosen, for a file named already.
    void loadPaletteFile(const QString& name);
    // The pens as a step of the history takes them back or forth; no edit is reported.
    void setPens(const Palette& pens);
    // The file the pens' document was read from or saved to, which the listing may not replace.
    // Loading and saving a palette file sets it too.
    void setOpenedFile(const QString& path) { openedFile_ = path; }
    const QString& openedFile() const { return openedFile_; }

signals:
    // After every change the user makes: a colour click, a reset, a load, as one step.
    void paletteEdited(const cpc::Palette& before, const cpc::Palette& after, const QString& step);
    // The pens are what their file holds: saved, or loaded from a file of all 16 (a file of
    // fewer leaves the others as they were, which the file does not hold).
    void paletteMatchesFile();
    // A .col file the pens were loaded from or saved to.
    void paletteFileUsed(const QString& path);
    void helpRequested();

private:
    void penChanged(const Palette& before, const QString& step);

    const PaletteWindowVariant& variant_;
    platform::Desktop& desktop_;
    Palette pens_;
    QString openedFile_;
    PenRow* penRow_ = nullptr;
    QLabel* id_ = nullptr;
};

} // namespace cpc::ui
