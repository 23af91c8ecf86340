#pragma once

#include "quillsmithery/model/figure.h"
#include "quillsmithery/model/region.h"
#include "quillsmithery/model/sprite_editor.h"

#include <QObject>
#include <optional>
#include <vector>

namespace quill::ui {

class SpriteGrid;

// What a press on the grid does, chosen in the tool bar.
enum class Tool { Pencil, Line, Rectangle, Fill, Picker, Select };

inline constexpr char Transparent_Paste_Text[] = "Coller en transparence";
inline constexpr Tool First_Tool = Tool::Pencil;

// The canvas's input: what a press, a drag and a release on the grid draw into the current
// figure (the sprite, or with "Figure entière" the whole frame, across the sprites' edges)
// through the tool chosen, and the shape shown over it while it is dragged. It paints and
// repaints the grid itself while a stroke goes on; the history is the window's, handed each
// finished gesture as one step.
class CanvasController : public QObject {
    Q_OBJECT
public:
    CanvasController(SpriteEditor& editor, SpriteGrid& grid, QObject* parent);

    void selectTool(Tool tool) { tool_ = tool; }

    // The selection's commands. Each returns false, doing nothing, when there is no selection,
    // so that the window's command does what it does without one.
    // Ctrl+A: the whole figure.
    void selectAll();
    // Escape: a floating paste abandoned, any other floating region put down, the selection
    // gone.
    bool dropSelection();
    // Enter: a floating region put down, the selection staying around it.
    bool putDownFloating();
    // The region's pens (a floating region's own, while it floats) kept to paste; nothing
    // without a selection.
    std::optional<BlockPicture> copySelection();
    bool clearSelection();
    // A floating region gone, its cells left pen 0; otherwise the region cleared.
    bool clearSelection(const QString& step);
    // The region copied last, floating at the place it was copied from in the current figure.
    bool hasCopiedRegion() const { return copied_.has_value(); }
    void forgetCopiedRegion() { copied_.reset(); }
    void pasteCopiedRegion(RegionDrop drop);
    // Pens from outside (the system clipboard's picture), floating from the top-left cell.
    void pasteFloating(BlockPicture pens, RegionDrop drop);
    // The grid shows the current figure anew: a selection of another figure, or of a bank no
    // longer there, is dropped, and a region floating over it goes back where it was lifted
    // (nothing of the bank changed while it floated).
    void figureShown();

public slots:
    // A drawing button pressed on a cell of the current figure; Alt picks with any tool.
    void cellPressed(int cell, quill::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The pointer, the button still held, went from one cell to another.
    void cellDragged(int from, int to, Qt::KeyboardModifiers modifiers);
    // Shift at the release holds the line straight and fills the rectangle.
    void cellReleased(Qt::KeyboardModifiers modifiers);
    // The button's pen becomes `pen`, from the grid's picker or a swatch.
    void pickPen(quill::Pen pen, quill::MouseButton button);

signals:
    void penPicked(quill::MouseButton button);
    // Cells of the current figure were painted and the grid shows them: the thumbnails and the
    // preview follow.
    void spritePainted();
    // A gesture ended: its change of the figure's sprites (a stroke's made already, a shape's
    // or a fill's not yet) is for the window to make and to record as one step.
    void figureChanged(const QString& step, const quill::SpriteChanges& changes);

private:
    // A press on the grid with the pencil, the line or the rectangle, up to its release.
    struct Drag {
        Tool tool;
        MouseButton button;
        int anchor;
        int last;
        Figure figure;         // what the press came on
        SpriteChanges changes; // the stroke's so far
    };

    void paintStroke(const std::vector<int>& cells, MouseButton button);
    // The line or rectangle being dragged; Shift holds the line straight, fills the rectangle.
    static std::vector<int> shapeCells(const Drag& drag, Qt::KeyboardModifiers modifiers);
    void showShape(Qt::KeyboardModifiers modifiers);

    // A region floating over a figure, and what putting it down is called in the history.
    struct Floating {
        FloatingRegion region;
        Figure figure;
        QString step;
        bool pasted; // from Coller, not lifted from the figure
    };
    // A press with the selection tool: a new selection from `anchor`, or the floating region
    // moved, from where it was at the press.
    struct RegionDrag {
        int anchor;
        bool moving;
        int fromX = 0;
        int fromY = 0;
    };

    void pressRegion(int cell, bool selecting);
    void dragRegion(int to);
    void startFloating(FloatingRegion region, const QString& step, bool pasted);
    void showFloating();
    void setSelection(std::optional<CellRect> selection);
    // The floating region put down as one step; false when none floats.
    bool putDown();
    static QString pasteStep(RegionDrop drop);

    SpriteEditor& editor_;
    SpriteGrid& grid_;
    Tool tool_ = First_Tool;
    std::optional<Drag> drag_;
    std::optional<RegionDrag> regionDrag_;
    std::optional<Floating> floating_;
    // The figure the selection was made in.
    std::optional<Figure> selectionFigure_;
    std::optional<FloatingRegion> copied_;
};

} // namespace quill::ui
