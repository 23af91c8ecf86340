#pragma once

#include "fixed_dialog.h"
#include "shared/model/hardware_colors.h"

#include <QString>
#include <vector>

class QLabel;

namespace platform {
class Desktop;
}

namespace cpc::ui {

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
    std::vector<Button> buttons;
    BasicTexts basic;
};

// The 27 hardware colours, three rows of nine: one row per green level, three groups of three
// per row (one per red level, blue rising within a group).
class ColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit ColorGrid(QWidget* parent);
    static QRect cellRect(int color);

signals:
    void colorClicked(int color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int colorAt(QPoint pos) const;
};

// The 16 pens in a row, with the red marker around the selected one.
class PenRow : public QWidget {
    Q_OBJECT
public:
    PenRow(const Palette& pens, QWidget* parent);
    static QRect cellRect(int pen);
    void setSelected(Pen pen);
    Pen selected() const { return selected_; }

signals:
    void penClicked(int pen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Palette& pens_;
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
    void savePalette();                     // writes the pens as a .col file
    void loadPalette();                     // takes the pens of a .col file

signals:
    // After every change of a pen: a colour click, a reset, a load.
    void paletteChanged(const cpc::Palette& pens);
    void helpRequested();

private:
    void penChanged();

    const PaletteWindowVariant::BasicTexts basicTexts_;
    platform::Desktop& desktop_;
    Palette pens_;
    PenRow* penRow_ = nullptr;
    QLabel* id_ = nullptr;
};

} // namespace cpc::ui
