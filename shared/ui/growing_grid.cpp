#include "growing_grid.h"

#include <QAction>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScrollArea>
#include <algorithm>

namespace cpc::ui {

int fittingUnit(QSize space, QSize pixelsPerUnit) {
    return std::max(1, std::min((space.width() - 1) / pixelsPerUnit.width(),
                                (space.height() - 1) / pixelsPerUnit.height()));
}

int zoomedUnit(int fitting, int level) {
    return std::max(1, fitting + level * std::max(1, fitting / 8));
}

void addZoomKeys(QWidget* window, const std::function<void(int)>& zoom,
                 const std::function<void()>& fit) {
    const struct {
        const char* name;
        QList<QKeySequence> keys;
        std::function<void()> command;
    } entries[] = {
        {"zoomIn",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [zoom] { zoom(+1); }},
        {"zoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [zoom] { zoom(-1); }},
        {"zoomFit", {QKeySequence(Qt::CTRL | Qt::Key_0)}, fit},
    };
    for (const auto& entry : entries) {
        auto* action = new QAction(window);
        action->setObjectName(entry.name);
        action->setShortcuts(entry.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, window, entry.command);
        window->addAction(action);
    }
}

QScrollArea* scrolledGrid(QWidget* grid, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(grid);
    return area;
}

GrowingClient::GrowingClient(QSize drawnSize, QWidget* parent) : QWidget(parent) {
    setMinimumSize(drawnSize);
    resize(drawnSize);
}

void GrowingClient::setLayOut(std::function<void(QSize)> layOut) {
    layOut_ = std::move(layOut);
    layOut_(size());
}

void GrowingClient::resizeEvent(QResizeEvent* event) {
    if (layOut_) layOut_(event->size());
}

} // namespace cpc::ui
