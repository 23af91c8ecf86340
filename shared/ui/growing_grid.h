#pragma once

#include <QWidget>
#include <functional>

class QScrollArea;

namespace cpc::ui {

// Grids of enlarged pixels are drawn in whole screen pixels: cells `unit` times a step apart,
// neighbours sharing a one-pixel border, so n cells span n x step + 1 pixels. `pixelsPerUnit` is
// what the whole grid spans for a unit of 1 (its columns times its cells' width ratio, its rows
// times their height ratio); the result is the largest unit that fits `space`, 1 at least.
int fittingUnit(QSize space, QSize pixelsPerUnit);

// The zoom keys' steps: a step is an eighth of the unit that fits (a pixel at least), up to
// Max_Zoom_Level steps larger; smaller stops at each grid's own cells of the default window.
inline constexpr int Max_Zoom_Level = 8;
int zoomedUnit(int fitting, int level);

// Ctrl++ (Ctrl+= too, for keyboards where + is shifted), Ctrl+- and Ctrl+0 on the window:
// `zoom` gets +1 or -1, `fit` brings back the cells that fit.
void addZoomKeys(QWidget* window, const std::function<void(int)>& zoom,
                 const std::function<void()>& fit);

// The grid in an area of its own, which scrolls when the zoom makes it larger than the area;
// smaller, it keeps to the top left, where the layout has it.
QScrollArea* scrolledGrid(QWidget* grid, QWidget* parent);

// A window's client area that lays its controls out anew at each resize. It opens at the size
// its layout was drawn up in, and is never smaller.
class GrowingClient : public QWidget {
public:
    GrowingClient(QSize drawnSize, QWidget* parent);

    void setLayOut(std::function<void(QSize)> layOut);
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(QSize)> layOut_;
};

} // namespace cpc::ui
