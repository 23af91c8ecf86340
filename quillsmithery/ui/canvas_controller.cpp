#include "canvas_controller.h"

#include "editor_widgets.h"
#include "quillsmithery/model/drawing_tools.h"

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
        pickPen(editor_.sprite(editor_.currentSprite())[cell], button);
        return;
    }
    if (tool == Tool::Fill) {
        changeSprite("Remplissage", [&] { editor_.fill(cell, button); });
        return;
    }
    drag_ = Drag{tool, button, cell, cell, editor_.sprite(editor_.currentSprite())};
    if (tool == Tool::Pencil)
        paintStroke({cell}, button);
    else
        showShape(modifiers);
}

void CanvasController::cellDragged(int from, int to, Qt::KeyboardModifiers modifiers) {
    if (!drag_) return;
    drag_->last = to;
    if (drag_->tool == Tool::Pencil)
        paintStroke(lineCells(from, to), drag_->button);
    else
        showShape(modifiers);
}

void CanvasController::cellReleased(Qt::KeyboardModifiers modifiers) {
    if (!drag_) return;
    if (drag_->tool == Tool::Pencil) {
        emit spriteChanged("Peinture", drag_->before);
    } else {
        grid_.setPreview({}, {});
        const auto cells = shapeCells(modifiers);
        const MouseButton button = drag_->button;
        changeSprite(drag_->tool == Tool::Line ? "Ligne" : "Rectangle",
                     [&] { editor_.paintCells(cells, button); });
    }
    drag_.reset();
}

void CanvasController::pickPen(Pen pen, MouseButton button) {
    editor_.pickPen(button, pen);
    emit penPicked(button);
}

std::vector<int> CanvasController::shapeCells(Qt::KeyboardModifiers modifiers) const {
    const bool shift = modifiers & Qt::ShiftModifier;
    return drag_->tool == Tool::Line
               ? lineCells(drag_->anchor, drag_->last,
                           shift ? LineConstraint::Straight : LineConstraint::Free)
               : rectangleCells(drag_->anchor, drag_->last,
                                shift ? RectangleStyle::Filled : RectangleStyle::Outline);
}

// The shape as it will be drawn, its mirror too, over the sprite that does not have it yet.
void CanvasController::showShape(Qt::KeyboardModifiers modifiers) {
    auto cells = shapeCells(modifiers);
    if (editor_.mirrorDrawing())
        for (std::size_t i = 0, n = cells.size(); i < n; ++i)
            cells.push_back(mirrorCell(cells[i]));
    grid_.setPreview(std::move(cells), editor_.penOf(drag_->button));
}

void CanvasController::paintStroke(const std::vector<int>& cells, MouseButton button) {
    editor_.paintCells(cells, button);
    // Only the cells painted: a drag repaints a few cells per move, not the grid.
    for (int cell : cells) {
        grid_.update(SpriteGrid::cellRect(cell));
        if (editor_.mirrorDrawing()) grid_.update(SpriteGrid::cellRect(mirrorCell(cell)));
    }
    emit spritePainted();
}

void CanvasController::changeSprite(const QString& step, const std::function<void()>& edit) {
    const Sprite before = editor_.sprite(editor_.currentSprite());
    edit();
    grid_.update();
    emit spritePainted();
    emit spriteChanged(step, before);
}

} // namespace quill::ui
