#pragma once

#include "runeloom/model/symbol_set.h"
#include "shared/ui/thumbnail_list.h"

#include <QWidget>

namespace rune::ui {

// The enlarged symbol: 8 x 8 bordered square cells, 25 pixels in the default window and larger
// in whole pixels as the window gives the grid room or the zoom asks, neighbours sharing a
// border; white for paper, black for ink. The left button strokes it: a press on a cell, then a
// drag through the cells on the straight line between successive pointer positions.
class SymbolGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int Cell_Step = 24;

    SymbolGrid(const SymbolEditor& editor, QWidget* parent);
    // A cell of cells `step` pixels apart: the default window's unless told.
    static QRect cellRect(int pixel, int step = Cell_Step);
    int cellStep() const;
    // The side of the largest cells' grid that fits `space`.
    static int fittingSide(QSize space);
    // The space the window gives the grid: its cells are the largest that fit, zoomed.
    void fitTo(QSize space);
    // Larger (+1) or smaller (-1) cells, never below the default window's, or back to the ones
    // that fit.
    void zoomBy(int steps);
    void zoomToFit();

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
    int cellStep(int zoom) const;
    // The cell under a position; one outside the grid is taken to the nearest edge cell.
    int cellAt(QPoint pos) const;

    const SymbolEditor& editor_;
    QSize space_;
    int zoom_ = 0;
    int strokeCell_ = -1; // the cell the stroke last reached; -1 outside a stroke
};

// Thumbnails in rows, nine three by three in the default window and as many more as a larger
// one gives room for, each with its code below; the code of the current symbol is highlighted
// when it is listed.
class SymbolList : public cpc::ui::ThumbnailList {
    Q_OBJECT
public:
    static constexpr int Thumbnails = 9, Columns = 3;

    SymbolList(const SymbolEditor& editor, QWidget* parent);

    static QRect thumbnailRect(int k, int columns = Columns);
    static QRect codeRect(int k, int columns = Columns);
    // A thumbnail's tooltip: "65 (&41) : A"; the character only where the code is ASCII.
    static QString description(int code);

signals:
    void symbolClicked(int k);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const SymbolEditor& editor_;
};

} // namespace rune::ui
