#include "canvas_controller.h"

#include "editor_widgets.h"
#include "quillsmithery/model/drawing_tools.h"

#include <utility>

namespace quill::ui {

CanvasController::CanvasController(SpriteEditor& editor, SpriteGrid& grid, QObject* parent)
    : QObject(parent), editor_(editor), grid_(grid) {
    connect(&grid_, &SpriteGrid::pressed, this, &CanvasController::cellPressed);
    connect(&grid_, &SpriteGrid::dragged, this, &CanvasController::cellDragged);
    connect(&grid_, &SpriteGrid::released, this, &CanvasController::cellReleased);
}

void CanvasController::cellPressed(int cell, MouseButton button, Qt::KeyboardModifiers modifiers) {
    const Tool tool = modifiers & Qt::AltModifier ? Tool::Picker : tool_;
    if (tool == Tool::Picker) {
        if (const auto pen = penAt(editor_.spriteBank(), editor_.currentFigure(), cell))
            pickPen(*pen, button);
        return;
    }
    if (tool == Tool::Fill) {
        emit figureChanged("Remplissage", fillFigure(editor_.spriteBank(), editor_.currentFigure(),
                                                     cell, editor_.penOf(button)));
        return;
    }
    drag_ = Drag{tool, button, cell, cell, editor_.currentFigure(), {}};
    if (tool == Tool::Pencil)
        paintStroke({cell}, button);
    else
        showShape(modifiers);
}

void CanvasController::cellDragged(int from, int to, Qt::KeyboardModifiers modifiers) {
    if (!drag_) return;
    drag_->last = to;
    if (drag_->tool == Tool::Pencil)
        paintStroke(lineCells(from, to, LineConstraint::Free, drag_->figure.grid()), drag_->button);
    else
        showShape(modifiers);
}

void CanvasController::cellReleased(Qt::KeyboardModifiers modifiers) {
    if (!drag_) return;
    const Drag drag = *std::exchange(drag_, std::nullopt);
    if (drag.tool == Tool::Pencil) {
        emit figureChanged("Peinture", drag.changes);
        return;
    }
    grid_.setPreview({}, {});
    emit figureChanged(drag.tool == Tool::Line ? "Ligne" : "Rectangle",
                       paintCells(editor_.spriteBank(), drag.figure, shapeCells(drag, modifiers),
                                  editor_.penOf(drag.button), editor_.mirrorDrawing()));
}

void CanvasController::pickPen(Pen pen, MouseButton button) {
    editor_.pickPen(button, pen);
    emit penPicked(button);
}

std::vector<int> CanvasController::shapeCells(const Drag& drag, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const GridSize grid = drag.figure.grid();
    return drag.tool == Tool::Line
               ? lineCells(drag.anchor, drag.last,
                           shift ? LineConstraint::Straight : LineConstraint::Free, grid)
               : rectangleCells(drag.anchor, drag.last,
                                shift ? RectangleStyle::Filled : RectangleStyle::Outline, grid);
}

// The shape as it will be drawn, its mirror too, over the figure that does not have it yet.
void CanvasController::showShape(Qt::KeyboardModifiers modifiers) {
    auto cells = shapeCells(*drag_, modifiers);
    if (editor_.mirrorDrawing()) cells = withMirrors(std::move(cells), drag_->figure.width());
    grid_.setPreview(std::move(cells), editor_.penOf(drag_->button));
}

void CanvasController::paintStroke(const std::vector<int>& cells, MouseButton button) {
    const Figure& figure = drag_->figure;
    const bool mirrored = editor_.mirrorDrawing();
    const SpriteChanges changes =
        paintCells(editor_.spriteBank(), figure, cells, editor_.penOf(button), mirrored);
    editor_.setSprites(changes, ChangeSide::After);
    fold(drag_->changes, changes);
    // Only the cells painted: a drag repaints a few cells per move, not the grid.
    for (int cell : cells) {
        grid_.update(grid_.figureCellRect(cell));
        if (mirrored) grid_.update(grid_.figureCellRect(mirrorCell(cell, figure.width())));
    }
    emit spritePainted();
}

} // namespace quill::ui
