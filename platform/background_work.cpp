#include "background_work.h"

#include "busy_cursor.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QWindow>
#include <thread>

namespace platform {
namespace {

constexpr int Dialog_Delay_Ms = 500;

// While it lives, the user's input and the window system's requests to close a window wait,
// everywhere but in `dialog`: as under an application-modal dialog, from the first moment on,
// before the dialog shows.
class HeldInput : public QObject {
public:
    explicit HeldInput(QWidget& dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~HeldInput() override { qApp->removeEventFilter(this); }
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool shortcut =
            event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride;
        const bool user =
            event->spontaneous() && (event->isInputEvent() || event->type() == QEvent::Close);
        if (!(shortcut || user) || inDialog(receiver)) return false;
        // A shortcut its widget takes over is not triggered; the key itself then waits too.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else
            event->ignore();
        return true;
    }

private:
    bool inDialog(QObject* receiver) const {
        if (receiver == dialog_.windowHandle()) return true;
        const auto* widget = qobject_cast<QWidget*>(receiver);
        return widget && (widget == &dialog_ || dialog_.isAncestorOf(widget));
    }
    QWidget& dialog_;
};

} // namespace

bool workInBackground(QWidget* parent, Language language, const QString& what,
                      const std::function<void(std::stop_token)>& work) {
    const BusyCursor busy;
    QEventLoop loop;
    QProgressDialog progress(what, language == Language::French ? "Annuler" : "Cancel", 0, 0,
                             parent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(Dialog_Delay_Ms);
    progress.setValue(0); // from now on
    const HeldInput held(progress);
    std::jthread worker([&](std::stop_token stop) {
        work(stop);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop,
                     [&worker] { worker.request_stop(); });
    loop.exec();
    return !worker.get_stop_token().stop_requested();
}

} // namespace platform
