#include "wheel_forwarding.h"

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QEvent>

namespace platform {

namespace {

class WheelForwarder : public QObject {
public:
    WheelForwarder(QWidget* area, QAbstractSlider* slider) : QObject(area), slider_(slider) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        QCoreApplication::sendEvent(slider_, event);
        return true;
    }

private:
    QAbstractSlider* slider_;
};

} // namespace

void forwardWheel(QWidget* area, QAbstractSlider* slider) {
    area->installEventFilter(new WheelForwarder(area, slider));
}

} // namespace platform
