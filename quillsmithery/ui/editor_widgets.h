#pragma once

#include "quillsmithery/model/figure.h"
#include "quillsmithery/model/sprite_editor.h"
#include "shared/ui/thumbnail_list.h"

#include <QWidget>
#include <optional>
#include <vector>

class QTimer;

namespace quill::ui {

// The mouse buttons that draw; any other press is ignored.
std::optional<MouseButton> drawingButton(Qt::MouseButton button);

// Which frames the onion skin shows under the grid's cells of pen 0.
enum class OnionSkinSides { Previous, Next, Both };

// How the onion skin shows: up to 3 frames either side, the farther fainter, at an opacity (in
// percent) of the nearest, tinted reddish before the frame and bluish after it, as pixel editors
// do, so a ghost shows even in a pen close to pen 0's colour. The grid's own is the plain
// ghost of one frame; the animation window's switches choose another.
struct OnionSkinLook {
    static constexpr int Max_Frames = 3;
    int frames = 1;
    int opacity = 40;
    bool tinted = false;

    friend bool operator==(const OnionSkinLook&, const OnionSkinLook&) = default;
};

struct CellLayout;

// A mosaic shows its figure this many times across and down, the one drawn in the middle.
inline constexpr int Mosaic_Copies = 3;

// The enlarged figure the editor acts on: a sprite's 8 x 16 bordered cells, 41 x 25 pixels in
// the default window, neighbours sharing a border; a figure of W x H sprites as one picture in
// the same area, its cells smaller by its longer side and the sprites' edges drawn faintly. The
// cells grow with the space the window gives the grid, and with the zoom, in whole pixels. It
// reports a drawing button's press, the pointer's moves from cell to cell while the button is held,
// and the release; what they draw is the canvas controller's tool. A shape being dragged shows over
// the cells before it is drawn.
class SpriteGrid : public QWidget {
    Q_OBJECT
public:
    SpriteGrid(const SpriteEditor& editor, QWidget* parent);

    // What the cells of a sprite alone take of `space` at the largest size that fits.
    static QSize spriteArea(QSize space);
    // A cell of one sprite, as the default window shows the figure of a sprite alone.
    static QRect cellRect(int pixel);
    // A cell of the figure the grid shows now (of the copy in the middle, in a mosaic).
    QRect figureCellRect(int cell) const;
    // The same cell in copy (copyX, copyY) of a mosaic, 0 to 2 from the top left.
    QRect copyCellRect(int cell, int copyX, int copyY) const;
    // Repaints a cell of the figure, in every copy of a mosaic.
    void updateCell(int cell);
    // "Mosaïque": the figure shown 3 x 3 times over, a press or a stroke on any copy drawing on
    // the figure, so that its edges are drawn to join.
    void setTiled(bool tiled);
    bool isTiled() const { return tiled_; }
    // The space the window gives the grid: its cells are the largest that fit, zoomed.
    void fitTo(QSize space);
    // Larger (+1) or smaller (-1) cells, or back to the ones that fit.
    void zoomBy(int steps);
    void zoomToFit();
    // The current figure changed: the grid takes its cells' size.
    void followFigure();
    // The onion skin (the frame before, by default) shown faintly under the cells of pen 0.
    void setOnionSkin(bool shown);
    void setOnionSkinSides(OnionSkinSides sides);
    void setOnionSkinLook(OnionSkinLook look);
    // Cells shown in a pen over the figure, the model unchanged; no cells, no preview.
    void setPreview(std::vector<int> cells, Pen pen);
    // The figure's pens shown in place of the bank's (a region floating over it); nothing, the
    // bank's again.
    void setShownPicture(std::optional<BlockPicture> picture);
    // The editor's selection changed: its outline follows.
    void showSelection();

signals:
    // The modifiers held tell Alt (pick a pen) and Shift (straight line, filled rectangle).
    void pressed(int cell, quill::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The pointer, the button still held, went from one cell to another.
    void dragged(int from, int to, Qt::KeyboardModifiers modifiers);
    void released(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize cellSteps(int zoom) const;
    CellLayout layout() const;
    // The shown cell under a point, copies included; -1 for none.
    int shownCellAt(QPoint pos) const;
    void paintOnionSkin(QPainter& painter, const QRect& cell, Pen pen, OnionSide side,
                        int distance) const;
    // The selection's pixels on the grid; empty without one.
    QRect selectionArea() const;
    void paintSelection(QPainter& painter) const;
    void marchSelection();

    const SpriteEditor& editor_;
    QSize space_;
    int zoom_ = 0;
    bool onionSkin_ = false;
    OnionSkinSides onionSides_ = OnionSkinSides::Previous;
    OnionSkinLook onionLook_;
    bool tiled_ = false;
    std::vector<int> preview_;
    Pen previewPen_;
    std::optional<BlockPicture> shownPicture_;
    // The selection's dashes march round it, a step each tick.
    QTimer* marching_;
    int dashOffset_ = 0;
    QRect outlined_;
    // The button held for the stroke being drawn, and the shown cell the pointer was last on.
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    int lastCell_ = -1;
};

// The 16 pen swatches, one above the other.
class PenSwatches : public QWidget {
    Q_OBJECT
public:
    PenSwatches(const SpriteEditor& editor, QWidget* parent);

    static QRect swatchRect(int pen);

signals:
    void penPressed(quill::Pen pen, quill::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const SpriteEditor& editor_;
};

// The tall cell that shows the pen of one mouse button, its number in its present colour.
class PenIndicator : public QWidget {
public:
    PenIndicator(const SpriteEditor& editor, MouseButton button, QWidget* parent);

    // "Bouton gauche : encre 3": its tooltip and what screen readers say.
    QString description() const;
    // Shows the button's present pen.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SpriteEditor& editor_;
    MouseButton button_;
};

// Thumbnails in rows, twenty four to a row in the default window and as many more as a larger
// one gives room for, each with its sprite number below, and the red frame around the current
// sprite when it is listed. The sprites chosen with it show highlighted; a drag from a thumbnail
// drops the sprite (or the chosen ones, from one of them) on another.
class SpriteList : public cpc::ui::ThumbnailList {
    Q_OBJECT
public:
    static constexpr int Thumbnails = 20, Columns = 4;

    SpriteList(const SpriteEditor& editor, QWidget* parent);

    bool frameShown() const;

    static QRect thumbnailRect(int k, int columns = Columns);
    static QRect numberRect(int k, int columns = Columns);

signals:
    void thumbnailClicked(int k);
    // Shift+click (a range from the current sprite) or Ctrl+click (one sprite more or less).
    void thumbnailChosen(int k, Qt::KeyboardModifiers modifiers);
    // A drag from thumbnail `from` let go over thumbnail `to`.
    void thumbnailDropped(int from, int to);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintThumbnail(QPainter& painter, int k, int sprite);
    bool isChosen(int sprite) const;

    const SpriteEditor& editor_;
    // The press a drag may start from, where it was, and the thumbnail a drag is over.
    int pressed_ = -1;
    QPoint pressPoint_;
    int dropTarget_ = -1;
};

} // namespace quill::ui
