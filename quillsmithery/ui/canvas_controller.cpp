#include "canvas_controller.h"

#include "editor_widgets.h"
#include "quillsmithery/model/drawing_tools.h"

#include <algorithm>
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
    // While a region floats, a press takes it or puts it down, whatever the tool.
    if (tool == Tool::Select || floating_) {
        pressRegion(cell, tool == Tool::Select);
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
    if (regionDrag_) {
        dragRegion(to);
        return;
    }
    if (!drag_) return;
    drag_->last = to;
    if (drag_->tool == Tool::Pencil)
        paintStroke(lineCells(from, to, LineConstraint::Free, drag_->figure.grid()), drag_->button);
    else
        showShape(modifiers);
}

void CanvasController::cellReleased(Qt::KeyboardModifiers modifiers) {
    regionDrag_.reset();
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
        grid_.updateCell(cell);
        if (mirrored) grid_.updateCell(mirrorCell(cell, figure.width()));
    }
    emit spritePainted();
}

// Inside the selection the press takes its pixels, to move them; outside it the selection is
// dropped, and the selection tool starts another from there.
void CanvasController::pressRegion(int cell, bool selecting) {
    const Figure figure = editor_.currentFigure();
    const int x = cell % figure.width(), y = cell / figure.width();
    if (floating_ && floating_->region.rect().contains(x, y)) {
        regionDrag_ = RegionDrag{cell, true, floating_->region.x, floating_->region.y};
        return;
    }
    const auto& selection = editor_.selection();
    if (!floating_ && selection && selection->contains(x, y)) {
        regionDrag_ = RegionDrag{cell, true, selection->x, selection->y};
        return;
    }
    putDown();
    setSelection(std::nullopt);
    if (selecting) regionDrag_ = RegionDrag{cell, false};
}

void CanvasController::dragRegion(int to) {
    const Figure figure = editor_.currentFigure();
    const int columns = figure.width();
    if (!regionDrag_->moving) {
        setSelection(cellsBetween(regionDrag_->anchor, to, columns));
        return;
    }
    // The pixels are lifted at the first move, so that a click inside leaves them be.
    if (!floating_)
        startFloating(liftRegion(editor_.spriteBank(), figure, *editor_.selection()),
                      "Déplacement de la sélection", false);
    FloatingRegion& region = floating_->region;
    // A cell of it at least stays over the figure, to be taken again.
    region.x = std::clamp(regionDrag_->fromX + to % columns - regionDrag_->anchor % columns,
                          1 - region.pens.width, columns - 1);
    region.y = std::clamp(regionDrag_->fromY + to / columns - regionDrag_->anchor / columns,
                          1 - region.pens.height, figure.height() - 1);
    showFloating();
}

void CanvasController::startFloating(FloatingRegion region, const QString& step, bool pasted) {
    putDown();
    const Figure figure = editor_.currentFigure();
    region.x = std::clamp(region.x, 1 - region.pens.width, figure.width() - 1);
    region.y = std::clamp(region.y, 1 - region.pens.height, figure.height() - 1);
    floating_ = Floating{std::move(region), figure, step, pasted};
    showFloating();
}

// The bank does not change while the region floats: the grid shows it over the figure.
void CanvasController::showFloating() {
    grid_.setShownPicture(
        withFloating(figurePicture(editor_.spriteBank(), floating_->figure), floating_->region));
    setSelection(insideFigure(floating_->region.rect(), floating_->figure));
}

void CanvasController::setSelection(std::optional<CellRect> selection) {
    if (selection && selection->empty()) selection.reset();
    editor_.setSelection(selection);
    selectionFigure_ = selection ? std::optional(editor_.currentFigure()) : std::nullopt;
    grid_.showSelection();
}

bool CanvasController::putDown() {
    if (!floating_) return false;
    const Floating floating = *std::exchange(floating_, std::nullopt);
    grid_.setShownPicture(std::nullopt);
    emit figureChanged(floating.step,
                       dropRegion(editor_.spriteBank(), floating.figure, floating.region));
    return true;
}

void CanvasController::figureShown() {
    if (selectionFigure_ &&
        (*selectionFigure_ != editor_.currentFigure() || !editor_.selection())) {
        floating_.reset();
        grid_.setShownPicture(std::nullopt);
        setSelection(std::nullopt);
    } else if (floating_) {
        showFloating(); // what lies beneath may have changed, by an undo
    }
}

void CanvasController::selectAll() {
    putDown();
    const Figure figure = editor_.currentFigure();
    setSelection(CellRect{0, 0, figure.width(), figure.height()});
}

bool CanvasController::dropSelection() {
    if (!editor_.selection()) return false;
    // A paste not yet put down is abandoned: the bank never had it, so no step is made. Pixels
    // lifted by a move still go down where they float.
    if (floating_ && floating_->pasted) {
        floating_.reset();
        grid_.setShownPicture(std::nullopt);
    }
    putDown();
    setSelection(std::nullopt);
    return true;
}

bool CanvasController::putDownFloating() {
    return putDown();
}

std::optional<BlockPicture> CanvasController::copySelection() {
    if (floating_)
        copied_ = floating_->region;
    else if (editor_.selection())
        copied_ = liftRegion(editor_.spriteBank(), editor_.currentFigure(), *editor_.selection());
    else
        return std::nullopt;
    copied_->liftedFrom.reset();
    return copied_->pens;
}

bool CanvasController::clearSelection() {
    return clearSelection("Effacement de la sélection");
}

bool CanvasController::clearSelection(const QString& step) {
    if (floating_) {
        floating_->region.pens = {};
        floating_->step = step;
        return putDown();
    }
    if (!editor_.selection()) return false;
    emit figureChanged(
        step, clearRegion(editor_.spriteBank(), editor_.currentFigure(), *editor_.selection()));
    return true;
}

void CanvasController::pasteCopiedRegion(RegionDrop drop) {
    FloatingRegion region = *copied_;
    region.drop = drop;
    startFloating(std::move(region), pasteStep(drop), true);
}

void CanvasController::pasteFloating(BlockPicture pens, RegionDrop drop) {
    startFloating({std::move(pens), 0, 0, drop, std::nullopt}, pasteStep(drop), true);
}

QString CanvasController::pasteStep(RegionDrop drop) {
    return drop == RegionDrop::Opaque ? "Coller" : Transparent_Paste_Text;
}

} // namespace quill::ui
