#include "editor_widgets.h"

#include "shared/ui/cell_painting.h"
#include "shared/ui/colors.h"
#include "shared/ui/growing_grid.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace quill::ui {

// Where the grid's cells lie for a figure, `steps` apart, shown once or `copies` x `copies`
// times over. A shown cell is row x columns + column of the whole picture, copies included.
struct CellLayout {
    CellLayout(const Figure& figure, QSize steps, int copies = 1)
        : stepX(steps.width()), stepY(steps.height()), figureColumns(figure.width()),
          figureRows(figure.height()), columns(figureColumns * copies), rows(figureRows * copies),
          centre(copies / 2) {}

    // Neighbours share a border, as a sprite's 41 x 25 cells 40 and 24 apart.
    QRect rect(int shown) const {
        return {stepX * (shown % columns), stepY * (shown / columns), stepX + 1, stepY + 1};
    }
    QSize extent() const { return {stepX * columns + 1, stepY * rows + 1}; }
    // The figure's cell a shown cell repeats.
    int figureCell(int shown) const {
        return shown / columns % figureRows * figureColumns + shown % columns % figureColumns;
    }
    // Where a cell of the figure shows in copy (copyX, copyY); the one drawn is the centre's.
    int shownCell(int cell, int copyX, int copyY) const {
        return (cell / figureColumns + copyY * figureRows) * columns + cell % figureColumns +
               copyX * figureColumns;
    }
    int copies() const { return columns / figureColumns; }

    int stepX, stepY, figureColumns, figureRows, columns, rows, centre;
};

namespace {

constexpr int Cell_Step_X = 40, Cell_Step_Y = 24, Cell_Width = 41, Cell_Height = 25;
// A Mode 0 pixel as the default grid shows it: 40 x 24, so 5 : 3 at every size.
constexpr int Cell_Ratio_X = 5, Cell_Ratio_Y = 3;
constexpr int Onion_Skin_Inset_X = 6, Onion_Skin_Inset_Y = 5;
// The tints the ghosts' inks are mixed with, and how much of the tint they take.
const QColor Previous_Tint(255, 48, 48), Next_Tint(48, 128, 255);
constexpr double Tint_Share = 0.6;
constexpr double Sprite_Edge_Opacity = 0.45;
constexpr int Swatch_Step = 16, Swatch_Width = 41, Swatch_Height = 17;
constexpr int Selection_Width = 2, Selection_Dash = 3, Marching_Interval = 150;

// The list draws the frame 4 pixels outside the thumbnails, so they start 4 pixels in.
constexpr int List_Margin = 4;
constexpr int Thumbnail_Size = 73, Thumbnail_Step_X = 80, Thumbnail_Step_Y = 96;
constexpr int Number_Top = 80, Number_Height = 17;
constexpr int Frame_Width = 4;

QColor penColor(const SpriteEditor& editor, Pen pen) {
    return cpc::ui::toQColor(editor.palette()[pen.number()]);
}

QSize defaultSpriteArea() {
    return CellLayout(Figure(1), {Cell_Step_X, Cell_Step_Y}).extent();
}

// The default window's cells: a sprite's cell steps divided by the figure's longer side, so
// that a 2 x 2 figure's 16 x 32 cells fill a sprite's area and keep the cells' shape; and by
// the copies of a mosaic.
QSize defaultSteps(const Figure& figure, int copies) {
    const int longerSide = std::max(figure.shape().across, figure.shape().down) * copies;
    return {Cell_Step_X / longerSide, Cell_Step_Y / longerSide};
}

} // namespace

std::optional<MouseButton> drawingButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return std::nullopt;
}

SpriteGrid::SpriteGrid(const SpriteEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), space_(defaultSpriteArea()), marching_(new QTimer(this)) {
    setObjectName("zn");
    resize(space_);
    marching_->setInterval(Marching_Interval);
    connect(marching_, &QTimer::timeout, this, &SpriteGrid::marchSelection);
}

QSize SpriteGrid::spriteArea(QSize space) {
    const Figure sprite(1);
    const int unit = cpc::ui::fittingUnit(
        space, {Cell_Ratio_X * sprite.width(), Cell_Ratio_Y * sprite.height()});
    return CellLayout(sprite, {Cell_Ratio_X * unit, Cell_Ratio_Y * unit}).extent();
}

QRect SpriteGrid::cellRect(int pixel) {
    return CellLayout(Figure(1), {Cell_Step_X, Cell_Step_Y}).rect(pixel);
}

QRect SpriteGrid::figureCellRect(int cell) const {
    const CellLayout layout = this->layout();
    return layout.rect(layout.shownCell(cell, layout.centre, layout.centre));
}

QRect SpriteGrid::copyCellRect(int cell, int copyX, int copyY) const {
    return layout().rect(layout().shownCell(cell, copyX, copyY));
}

void SpriteGrid::updateCell(int cell) {
    const CellLayout layout = this->layout();
    for (int copyY = 0; copyY < layout.copies(); ++copyY)
        for (int copyX = 0; copyX < layout.copies(); ++copyX)
            update(layout.rect(layout.shownCell(cell, copyX, copyY)));
}

void SpriteGrid::setTiled(bool tiled) {
    if (tiled_ == tiled) return;
    tiled_ = tiled;
    followFigure();
    update();
}

// The largest cells of the Mode 0 shape that fit the space, zoomed; never smaller than the
// default window's, which for a figure of 3 sprites a side are the nearest whole pixels.
QSize SpriteGrid::cellSteps(int zoom) const {
    const Figure figure = editor_.currentFigure();
    const int copies = tiled_ ? Mosaic_Copies : 1;
    const int fitting = cpc::ui::fittingUnit(
        space_, {Cell_Ratio_X * figure.width() * copies, Cell_Ratio_Y * figure.height() * copies});
    const int unit = cpc::ui::zoomedUnit(fitting, zoom);
    const QSize least = defaultSteps(figure, copies);
    if (Cell_Ratio_X * unit < least.width()) return least;
    return {Cell_Ratio_X * unit, Cell_Ratio_Y * unit};
}

CellLayout SpriteGrid::layout() const {
    return CellLayout(editor_.currentFigure(), cellSteps(zoom_), tiled_ ? Mosaic_Copies : 1);
}

void SpriteGrid::fitTo(QSize space) {
    space_ = space;
    followFigure();
}

void SpriteGrid::zoomBy(int steps) {
    const int zoom = std::min(zoom_ + steps, cpc::ui::Max_Zoom_Level);
    if (steps < 0 &&
        cellSteps(zoom_) == defaultSteps(editor_.currentFigure(), tiled_ ? Mosaic_Copies : 1))
        return;
    zoom_ = zoom;
    followFigure();
}

void SpriteGrid::zoomToFit() {
    zoom_ = 0;
    followFigure();
}

// As large as the space, or as the cells when the zoom makes them larger (the area scrolls).
void SpriteGrid::followFigure() {
    const QSize size = layout().extent().expandedTo(space_);
    if (size != this->size())
        resize(size);
    else
        update();
}

void SpriteGrid::setOnionSkin(bool shown) {
    if (onionSkin_ == shown) return;
    onionSkin_ = shown;
    update();
}

void SpriteGrid::setOnionSkinSides(OnionSkinSides sides) {
    if (onionSides_ == sides) return;
    onionSides_ = sides;
    update();
}

void SpriteGrid::setOnionSkinLook(OnionSkinLook look) {
    look.frames = std::clamp(look.frames, 1, OnionSkinLook::Max_Frames);
    look.opacity = std::clamp(look.opacity, 0, 100);
    if (onionLook_ == look) return;
    onionLook_ = look;
    update();
}

// The onion skin shows the frame before (or after) only where this one has pen 0, like tracing
// paper over the last frame: a painted cell keeps its true colour, so the grid never shows a
// colour the CPC would not. The ghost is a faint square inside the cell, whose rim keeps pen 0's
// own colour, so it is not taken for a pen; with both frames, the one before takes its left
// half and the one after its right half. A frame farther off is fainter, by its distance.
void SpriteGrid::paintOnionSkin(QPainter& painter, const QRect& cell, Pen pen, OnionSide side,
                                int distance) const {
    const int insetX = Onion_Skin_Inset_X * cell.width() / Cell_Width;
    const int insetY = Onion_Skin_Inset_Y * cell.height() / Cell_Height;
    QRect ghost = cell.adjusted(insetX, insetY, -insetX, -insetY);
    if (onionSides_ == OnionSkinSides::Both) {
        if (side == OnionSide::Previous)
            ghost.setRight(ghost.center().x());
        else
            ghost.setLeft(ghost.center().x() + 1);
    }
    QColor colour = penColor(editor_, pen);
    if (onionLook_.tinted) {
        const QColor tint = side == OnionSide::Previous ? Previous_Tint : Next_Tint;
        const auto mix = [](int ink, int tinted) {
            return qRound(ink * (1 - Tint_Share) + tinted * Tint_Share);
        };
        colour = QColor(mix(colour.red(), tint.red()), mix(colour.green(), tint.green()),
                        mix(colour.blue(), tint.blue()));
    }
    const int layers = onionLook_.frames;
    painter.setOpacity(onionLook_.opacity / 100.0 * (layers - distance + 1) / layers);
    painter.fillRect(ghost, colour);
    painter.setOpacity(1);
}

void SpriteGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const SpriteBank& bank = editor_.spriteBank();
    const Figure figure = editor_.currentFigure();
    const CellLayout layout = this->layout();
    const Animation* animation = animationHolding(editor_.animations(), editor_.currentSprite());
    // The layers of each side, the farthest first, so the nearest is painted over them.
    struct Layer {
        Figure frame;
        OnionSide side;
        int distance;
    };
    std::vector<Layer> layers;
    for (int distance = onionLook_.frames; onionSkin_ && distance >= 1; --distance)
        for (const OnionSide side : {OnionSide::Previous, OnionSide::Next}) {
            if (side == OnionSide::Previous ? onionSides_ == OnionSkinSides::Next
                                            : onionSides_ == OnionSkinSides::Previous)
                continue;
            if (const auto frame = onionSkin(animation, figure, side, distance))
                layers.push_back({*frame, side, distance});
        }
    const auto paintGhosts = [&](QPainter& onto, int cell, const QRect& rect) {
        for (const Layer& layer : layers) {
            const auto ghost = penAt(bank, layer.frame, cell);
            if (ghost && *ghost != Pen(0))
                paintOnionSkin(onto, rect, *ghost, layer.side, layer.distance);
        }
    };
    const bool shown = shownPicture_ && shownPicture_->pens.size() == std::size_t(figure.cells());
    std::array<QColor, Pen::Count> inks;
    for (int pen = 0; pen < Pen::Count; ++pen)
        inks[pen] = penColor(editor_, Pen(pen));
    // Only the cells the repaint reaches: a stroke repaints a few of a 4 x 4 figure's 2048, the
    // selection's marching outline the band of cells under it. Each area's cells are filled in a
    // picture of their own, then drawn at once.
    for (const QRect& area : event->region()) {
        QImage cells(area.size(), QImage::Format_RGB32);
        cells.fill(palette().color(backgroundRole()));
        QPainter cellPainter(&cells);
        cellPainter.translate(-area.topLeft());
        std::vector<QRect> places;
        std::vector<int> clearCells;
        const int firstColumn = std::max(0, (area.left() - 1) / layout.stepX);
        const int lastColumn = std::min(layout.columns - 1, area.right() / layout.stepX);
        const int firstRow = std::max(0, (area.top() - 1) / layout.stepY);
        const int lastRow = std::min(layout.rows - 1, area.bottom() / layout.stepY);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const int place = row * layout.columns + column;
                const int cell = layout.figureCell(place);
                const QRect rect = layout.rect(place);
                const auto pen = shown ? shownPicture_->pens[cell] : penAt(bank, figure, cell);
                if (!pen) {
                    places.push_back(rect);
                    continue;
                }
                cpc::ui::paintBorderedCell(cells, rect.translated(-area.topLeft()),
                                           inks[pen->number()]);
                if (*pen == Pen(0)) clearCells.push_back(place);
            }
        }
        // Past the last sprite the bank can hold: a place, not a pen.
        for (const QRect& place : places)
            cellPainter.fillRect(place, QBrush(palette().color(QPalette::Mid), Qt::BDiagPattern));
        for (int place : clearCells)
            paintGhosts(cellPainter, layout.figureCell(place), layout.rect(place));
        cellPainter.end();
        painter.drawImage(area.topLeft(), cells);
    }
    for (int copyY = 0; copyY < layout.copies(); ++copyY)
        for (int copyX = 0; copyX < layout.copies(); ++copyX)
            for (int p : preview_)
                cpc::ui::paintBorderedCell(painter, layout.rect(layout.shownCell(p, copyX, copyY)),
                                           penColor(editor_, previewPen_));
    // The sprites' edges inside a figure: a light band over the cells' shared borders with a dark
    // line down its middle, seen over every ink (black and white too) without hiding the cells'
    // own colours.
    painter.setOpacity(Sprite_Edge_Opacity);
    const auto paintEdge = [&](QRect band, QRect middle) {
        painter.fillRect(band, Qt::white);
        painter.fillRect(middle, Qt::black);
    };
    for (int across = 1; across < figure.shape().across * layout.copies(); ++across) {
        const int x = layout.stepX * Sprite_Columns * across;
        const int height = layout.stepY * layout.rows + 1;
        paintEdge({x - 1, 0, 3, height}, {x, 0, 1, height});
    }
    for (int down = 1; down < figure.shape().down * layout.copies(); ++down) {
        const int y = layout.stepY * Sprite_Rows * down;
        const int width = layout.stepX * layout.columns + 1;
        paintEdge({0, y - 1, width, 3}, {0, y, width, 1});
    }
    painter.setOpacity(1);
    paintSelection(painter);
}

void SpriteGrid::setShownPicture(std::optional<BlockPicture> picture) {
    const bool shown = shownPicture_ || picture;
    shownPicture_ = std::move(picture);
    if (shown) update();
}

QRect SpriteGrid::selectionArea() const {
    const auto& selection = editor_.selection();
    if (!selection) return {};
    const CellLayout layout = this->layout();
    const int topLeft = selection->y * layout.figureColumns + selection->x;
    const int bottomRight = (selection->y + selection->height - 1) * layout.figureColumns +
                            selection->x + selection->width - 1;
    return layout.rect(layout.shownCell(topLeft, layout.centre, layout.centre))
        .united(layout.rect(layout.shownCell(bottomRight, layout.centre, layout.centre)));
}

// Black dashes over white, which show on every ink; the dashes move along the outline.
void SpriteGrid::paintSelection(QPainter& painter) const {
    const QRect area = selectionArea();
    if (area.isEmpty()) return;
    const QRectF outline = QRectF(area).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(Qt::white, Selection_Width));
    painter.drawRect(outline);
    QPen dashes(Qt::black, Selection_Width, Qt::CustomDashLine);
    dashes.setDashPattern({Selection_Dash, Selection_Dash});
    dashes.setDashOffset(dashOffset_);
    painter.setPen(dashes);
    painter.drawRect(outline);
}

// Only the outline's band is repainted, before and after, so the ants cost a few cells a tick.
void SpriteGrid::showSelection() {
    const QRect area = selectionArea();
    for (const QRect& band : {outlined_, area})
        if (!band.isEmpty()) {
            update(QRegion(band).subtracted(QRegion(band.adjusted(4, 4, -4, -4))));
        }
    outlined_ = area;
    if (area.isEmpty())
        marching_->stop();
    else if (!marching_->isActive())
        marching_->start();
}

void SpriteGrid::marchSelection() {
    dashOffset_ = (dashOffset_ + 1) % (2 * Selection_Dash);
    showSelection();
}

void SpriteGrid::setPreview(std::vector<int> cells, Pen pen) {
    preview_ = std::move(cells);
    previewPen_ = pen;
    update();
}

// A press below or right of a smaller figure's cells is on no cell.
int SpriteGrid::shownCellAt(QPoint pos) const {
    const CellLayout layout = this->layout();
    if (!rect().contains(pos) || pos.x() > layout.stepX * layout.columns ||
        pos.y() > layout.stepY * layout.rows)
        return -1;
    const int column = std::min(pos.x() / layout.stepX, layout.columns - 1);
    const int row = std::min(pos.y() / layout.stepY, layout.rows - 1);
    return row * layout.columns + column;
}

void SpriteGrid::mousePressEvent(QMouseEvent* event) {
    const auto button = drawingButton(event->button());
    const int shown = shownCellAt(event->position().toPoint());
    if (!button || shown < 0) return;
    // A release that never came (the pointer let go elsewhere) ends the stroke before.
    if (strokeButton_ != Qt::NoButton) emit released(event->modifiers());
    strokeButton_ = event->button();
    lastCell_ = shown;
    emit pressed(layout().figureCell(shown), *button, event->modifiers());
}

// Events come as fast as the pointer moves, so one may jump several cells: the window joins
// them with the line between. Over a mosaic that line may cross from one copy to the next, where
// it would cross the whole figure: each cell of the pointer's path is drawn where it lands.
void SpriteGrid::mouseMoveEvent(QMouseEvent* event) {
    const int shown = shownCellAt(event->position().toPoint());
    if (strokeButton_ == Qt::NoButton || shown < 0 || shown == lastCell_) return;
    const int from = lastCell_;
    lastCell_ = shown;
    const CellLayout layout = this->layout();
    if (layout.copies() == 1) {
        emit dragged(from, shown, event->modifiers());
        return;
    }
    const auto path = cpc::lineCells(from, shown, {layout.columns, layout.rows});
    for (auto step = path.begin() + 1; step < path.end(); ++step) {
        const int cell = layout.figureCell(*step);
        emit dragged(cell, cell, event->modifiers());
    }
}

void SpriteGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (strokeButton_ == Qt::NoButton || event->button() != strokeButton_) return;
    strokeButton_ = Qt::NoButton;
    lastCell_ = -1;
    emit released(event->modifiers());
}

PenSwatches::PenSwatches(const SpriteEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("col");
    resize(Swatch_Width, Swatch_Step * 15 + Swatch_Height);
}

QRect PenSwatches::swatchRect(int pen) {
    return {0, Swatch_Step * pen, Swatch_Width, Swatch_Height};
}

void PenSwatches::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < Pen::Count; ++i)
        cpc::ui::paintNumberedCell(painter, swatchRect(i), penColor(editor_, Pen(i)),
                                   QString::number(i));
}

void PenSwatches::mousePressEvent(QMouseEvent* event) {
    const auto button = drawingButton(event->button());
    const int y = event->position().toPoint().y();
    if (!button || y < 0) return;
    emit penPressed(Pen(std::min(y / Swatch_Step, Pen::Count - 1)), *button);
}

PenIndicator::PenIndicator(const SpriteEditor& editor, MouseButton button, QWidget* parent)
    : QWidget(parent), editor_(editor), button_(button) {
    setObjectName(button == MouseButton::Left ? "col1" : "col2");
    refresh();
}

QString PenIndicator::description() const {
    return QString("%1 : encre %2")
        .arg(button_ == MouseButton::Left ? "Bouton gauche" : "Bouton droit")
        .arg(editor_.penOf(button_).number());
}

void PenIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Pen pen = editor_.penOf(button_);
    cpc::ui::paintNumberedCell(painter, rect(), penColor(editor_, pen),
                               QString::number(pen.number()));
}

void PenIndicator::refresh() {
    setToolTip(description());
    setAccessibleName(description());
    update();
}

// No more rows than the 128 listed sprites fill.
constexpr cpc::ui::ThumbnailLayout Sprite_List_Layout{.margin = List_Margin,
                                                      .size = Thumbnail_Size,
                                                      .stepX = Thumbnail_Step_X,
                                                      .stepY = Thumbnail_Step_Y,
                                                      .labelTop = Number_Top,
                                                      .labelHeight = Number_Height,
                                                      .columns = SpriteList::Columns,
                                                      .rows = SpriteList::Thumbnails /
                                                              SpriteList::Columns,
                                                      .items = Last_Listed_Sprite};

SpriteList::SpriteList(const SpriteEditor& editor, QWidget* parent)
    : ThumbnailList(Sprite_List_Layout, 1, parent), editor_(editor) {
    setObjectName("ico");
}

QRect SpriteList::thumbnailRect(int k, int columns) {
    return Sprite_List_Layout.thumbnailRect(k, columns);
}

QRect SpriteList::numberRect(int k, int columns) {
    return Sprite_List_Layout.labelRect(k, columns);
}

bool SpriteList::frameShown() const {
    const int current = editor_.currentSprite();
    return current >= firstListed() && current < firstListed() + count();
}

void SpriteList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One card of the highlight under a chosen sprite and its number, short of the row below and
    // under the red frame.
    for (int k = 0; k < count(); ++k)
        if (isChosen(firstListed() + k))
            painter.fillRect(
                thumbnailRect(k, columns()).united(numberRect(k, columns())).adjusted(0, 0, 0, -3),
                palette().highlight());
    if (frameShown()) {
        const QRect thumb = thumbnailRect(editor_.currentSprite() - firstListed(), columns());
        painter.fillRect(thumb.adjusted(-Frame_Width, -Frame_Width, Frame_Width, Frame_Width),
                         QColor(255, 0, 0));
    }
    for (int k = 0; k < count(); ++k) {
        const int sprite = firstListed() + k;
        paintThumbnail(painter, k, sprite);
        painter.setPen(isChosen(sprite) ? palette().color(QPalette::HighlightedText)
                       : isEditableSprite(sprite)
                           ? palette().color(QPalette::WindowText)
                           : palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(numberRect(k, columns()), Qt::AlignCenter, QString::number(sprite));
    }
    if (dropTarget_ >= 0) {
        // Where the dragged sprites would land: the first of them takes this place.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::DashLine));
        painter.drawRect(thumbnailRect(dropTarget_, columns()).adjusted(1, 1, -1, -1));
    }
}

bool SpriteList::isChosen(int sprite) const {
    const std::vector<int>& chosen = editor_.chosenSprites();
    return std::binary_search(chosen.begin(), chosen.end(), sprite);
}

void SpriteList::paintThumbnail(QPainter& painter, int k, int sprite) {
    const QRect thumb = thumbnailRect(k, columns());
    // A chosen sprite shows on the highlight, inside its place, so neighbours stay apart.
    painter.fillRect(thumb, isChosen(sprite) ? palette().highlight() : palette().window());
    if (!isEditableSprite(sprite)) {
        // The bank file has no place for this sprite: show the place as unavailable.
        painter.fillRect(thumb.adjusted(10, 2, -15, -7),
                         QBrush(palette().color(QPalette::Mid), Qt::BDiagPattern));
        return;
    }
    // A frame that stands out from the window, whatever colour the sprite's edges are.
    painter.fillRect(thumb.adjusted(9, 1, -14, -6), palette().color(QPalette::Dark));
    const Sprite& pens = editor_.sprite(sprite);
    for (int p = 0; p < Sprite_Pixels; ++p) {
        const int c = p % Sprite_Columns, r = p / Sprite_Columns;
        painter.fillRect(thumb.left() + 10 + 6 * c, thumb.top() + 2 + 4 * r, 6, 4,
                         penColor(editor_, pens[p]));
    }
}

void SpriteList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int k = thumbnailAt(event->position().toPoint(), false);
    if (k < 0) return;
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        emit thumbnailChosen(k, event->modifiers());
        return;
    }
    pressed_ = k;
    pressPoint_ = event->position().toPoint();
    // A press on one of the sprites chosen may start dragging them all: the click waits for the
    // release.
    if (!isChosen(firstListed() + k)) emit thumbnailClicked(k);
}

void SpriteList::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint pos = event->position().toPoint();
    if (dropTarget_ < 0 &&
        (pos - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return;
    const int target = thumbnailAt(pos, false);
    dropTarget_ = target < 0 ? pressed_ : target;
    update();
}

void SpriteList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ < 0) return;
    const int from = std::exchange(pressed_, -1), to = std::exchange(dropTarget_, -1);
    update();
    if (to < 0) {
        if (isChosen(firstListed() + from)) emit thumbnailClicked(from);
    } else if (to != from) {
        emit thumbnailDropped(from, to);
    }
}

} // namespace quill::ui
