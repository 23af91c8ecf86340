#pragma once

#include "runeloom/model/symbol_set.h"

#include <QWidget>

namespace rune::ui {

// The enlarged symbol: 8 x 8 bordered cells of 25 pixels, neighbours sharing a border;
// white for paper, black for ink. The left button strokes it: a press on a cell, then a drag
// through the cells on the straight line between successive pointer positions.
class SymbolGrid : public QWidget {
    Q_OBJECT
public:
    SymbolGrid(const SymbolEditor& editor, QWidget* parent);
    static QRect cellRect(int pixel);

signals:
    void strokeStarted(int pixel);
    // The cells a drag went through since the last position, in order, that one left out.
    void strokeCrossed(const QList<int>& pixels);
    void strokeEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The cell under a position; one outside the grid is taken to the nearest edge cell.
    static int cellAt(QPoint pos);

    const SymbolEditor& editor_;
    int strokeCell_ = -1; // the cell the stroke last reached; -1 outside a stroke
};

// Nine thumbnails, three by three, each with its code below; the code of the current symbol
// is highlighted when it is listed.
class SymbolList : public QWidget {
    Q_OBJECT
public:
    static constexpr int Thumbnails = 9;

    SymbolList(const SymbolEditor& editor, QWidget* parent);

    void setFirstListed(int code);
    int firstListed() const { return firstListed_; }

    static QRect thumbnailRect(int k);
    static QRect codeRect(int k);
    // A thumbnail's tooltip: "65 (&41) : A"; the character only where the code is ASCII.
    static QString description(int code);

signals:
    void symbolClicked(int k);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int thumbnailAt(QPoint pos) const;

    const SymbolEditor& editor_;
    int firstListed_ = First_Code;
};

} // namespace rune::ui
