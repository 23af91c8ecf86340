#include "editor_widgets.h"

#include "shared/ui/cell_painting.h"
#include "shared/ui/colors.h"

#include <QMouseEvent>
#include <QPainter>

namespace quill::ui {

namespace {

constexpr int Cell_Step_X = 40, Cell_Step_Y = 24, Cell_Width = 41, Cell_Height = 25;
constexpr int Onion_Skin_Inset_X = 6, Onion_Skin_Inset_Y = 5;
constexpr double Onion_Skin_Opacity = 0.4;
constexpr int Swatch_Step = 16, Swatch_Width = 41, Swatch_Height = 17;

// The list draws the frame 4 pixels outside the thumbnails, so they start 4 pixels in.
constexpr int List_Margin = 4;
constexpr int Thumbnail_Size = 73, Thumbnail_Step_X = 80, Thumbnail_Step_Y = 96;
constexpr int Number_Top = 80, Number_Height = 17;
constexpr int Frame_Width = 4;

QColor penColor(const SpriteEditor& editor, Pen pen) {
    return cpc::ui::toQColor(editor.palette()[pen.number()]);
}

} // namespace

std::optional<MouseButton> drawingButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return std::nullopt;
}

SpriteGrid::SpriteGrid(const SpriteEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("zn");
    resize(Cell_Step_X * 7 + Cell_Width, Cell_Step_Y * 15 + Cell_Height);
}

QRect SpriteGrid::cellRect(int pixel) {
    return {Cell_Step_X * (pixel % Sprite_Columns), Cell_Step_Y * (pixel / Sprite_Columns),
            Cell_Width, Cell_Height};
}

void SpriteGrid::setOnionSkin(bool shown) {
    if (onionSkin_ == shown) return;
    onionSkin_ = shown;
    update();
}

// The onion skin shows the previous sprite only where this one has pen 0, like tracing paper
// over the last frame: a painted cell keeps its true colour, so the grid never shows a colour
// the CPC would not. The ghost is a faint square inside the cell, whose rim keeps pen 0's own
// colour, so it is not taken for a pen.
void SpriteGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int current = editor_.currentSprite();
    const Sprite& sprite = editor_.sprite(current);
    const Sprite* previous =
        onionSkin_ && isEditableSprite(current - 1) ? &editor_.sprite(current - 1) : nullptr;
    for (int p = 0; p < Sprite_Pixels; ++p) {
        cpc::ui::paintBorderedCell(painter, cellRect(p), penColor(editor_, sprite[p]));
        if (!previous || sprite[p] != Pen(0) || (*previous)[p] == Pen(0)) continue;
        painter.setOpacity(Onion_Skin_Opacity);
        painter.fillRect(cellRect(p).adjusted(Onion_Skin_Inset_X, Onion_Skin_Inset_Y,
                                              -Onion_Skin_Inset_X, -Onion_Skin_Inset_Y),
                         penColor(editor_, (*previous)[p]));
        painter.setOpacity(1);
    }
    for (int p : preview_)
        cpc::ui::paintBorderedCell(painter, cellRect(p), penColor(editor_, previewPen_));
}

void SpriteGrid::setPreview(std::vector<int> cells, Pen pen) {
    preview_ = std::move(cells);
    previewPen_ = pen;
    update();
}

int SpriteGrid::cellAt(QPoint pos) const {
    if (!rect().contains(pos)) return -1;
    const int column = std::min(pos.x() / Cell_Step_X, Sprite_Columns - 1);
    const int row = std::min(pos.y() / Cell_Step_Y, Sprite_Rows - 1);
    return row * Sprite_Columns + column;
}

void SpriteGrid::mousePressEvent(QMouseEvent* event) {
    const auto button = drawingButton(event->button());
    const int cell = cellAt(event->position().toPoint());
    if (!button || cell < 0) return;
    // A release that never came (the pointer let go elsewhere) ends the stroke before.
    if (strokeButton_ != Qt::NoButton) emit released(event->modifiers());
    strokeButton_ = event->button();
    lastCell_ = cell;
    emit pressed(cell, *button, event->modifiers());
}

// Events come as fast as the pointer moves, so one may jump several cells: the window joins
// them with the line between.
void SpriteGrid::mouseMoveEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    if (strokeButton_ == Qt::NoButton || cell < 0 || cell == lastCell_) return;
    const int from = lastCell_;
    lastCell_ = cell;
    emit dragged(from, cell, event->modifiers());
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

SpriteList::SpriteList(const SpriteEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("ico");
    resize(2 * List_Margin + Thumbnail_Step_X * 3 + Thumbnail_Size,
           numberRect(Thumbnails - 1).bottom() + 1 + List_Margin);
}

QRect SpriteList::thumbnailRect(int k) {
    return {List_Margin + Thumbnail_Step_X * (k % 4), List_Margin + Thumbnail_Step_Y * (k / 4),
            Thumbnail_Size, Thumbnail_Size};
}

QRect SpriteList::numberRect(int k) {
    return {List_Margin + Thumbnail_Step_X * (k % 4),
            List_Margin + Number_Top + Thumbnail_Step_Y * (k / 4), Thumbnail_Size, Number_Height};
}

void SpriteList::setFirstListed(int sprite) {
    firstListed_ = sprite;
    update();
}

bool SpriteList::frameShown() const {
    const int current = editor_.currentSprite();
    return current >= firstListed_ && current < firstListed_ + Thumbnails;
}

void SpriteList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (frameShown()) {
        const QRect thumb = thumbnailRect(editor_.currentSprite() - firstListed_);
        painter.fillRect(thumb.adjusted(-Frame_Width, -Frame_Width, Frame_Width, Frame_Width),
                         QColor(255, 0, 0));
    }
    for (int k = 0; k < Thumbnails; ++k) {
        const int sprite = firstListed_ + k;
        paintThumbnail(painter, k, sprite);
        painter.setPen(isEditableSprite(sprite)
                           ? palette().color(QPalette::WindowText)
                           : palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(numberRect(k), Qt::AlignCenter, QString::number(sprite));
    }
}

void SpriteList::paintThumbnail(QPainter& painter, int k, int sprite) {
    const QRect thumb = thumbnailRect(k);
    painter.fillRect(thumb, palette().window());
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
    for (int k = 0; k < Thumbnails; ++k) {
        if (thumbnailRect(k).contains(event->position().toPoint())) {
            emit thumbnailClicked(k);
            return;
        }
    }
}

} // namespace quill::ui
