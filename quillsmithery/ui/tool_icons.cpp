#include "tool_icons.h"

#include <QPainter>
#include <QPixmap>

namespace quill::ui {

QIcon figureIcon(const QColor& ink) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(ink, 2));
    painter.drawRect(QRectF(4, 3, 16, 18));
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.drawLine(QPointF(12, 3), QPointF(12, 21));
    painter.drawLine(QPointF(4, 12), QPointF(20, 12));
    return QIcon(pixmap);
}

QIcon toolIcon(Tool tool, const QColor& ink) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto stroke = [&](qreal width) {
        painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    switch (tool) {
    case Tool::Pencil:
        stroke(4);
        painter.drawLine(QPointF(8, 16), QPointF(19, 5));
        stroke(1.5);
        painter.drawLine(QPointF(4, 20), QPointF(8, 16));
        break;
    case Tool::Line:
        stroke(2);
        painter.drawLine(QPointF(5, 19), QPointF(19, 5));
        painter.fillRect(QRectF(3, 17, 4, 4), ink);
        painter.fillRect(QRectF(17, 3, 4, 4), ink);
        break;
    case Tool::Rectangle:
        stroke(2);
        painter.drawRect(QRectF(4, 6, 16, 12));
        break;
    case Tool::Fill:
        stroke(2);
        painter.drawRect(QRectF(4, 4, 16, 16));
        painter.fillRect(QRectF(4, 12, 16, 8), ink);
        break;
    case Tool::Picker:
        stroke(5);
        painter.drawLine(QPointF(15, 9), QPointF(19, 5));
        stroke(2);
        painter.drawLine(QPointF(5, 19), QPointF(15, 9));
        break;
    case Tool::Select:
        painter.setPen(QPen(ink, 2, Qt::DashLine));
        painter.drawRect(QRectF(4, 5, 16, 14));
        break;
    }
    return QIcon(pixmap);
}

} // namespace quill::ui
