#include "platform/background_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Work that waits for `until`, or for being asked to stop, for a few seconds at most: whether it
// saw `until`.
bool waitedFor(const std::atomic<bool>& until, std::stop_token stop) {
    for (auto waited = 0ms; waited < 10s && !stop.stop_requested(); waited += 1ms) {
        if (until) return true;
        std::this_thread::sleep_for(1ms);
    }
    return until;
}

// While the work runs the window's timers fire, but a click on it and the window system's
// request to close it are held off; afterwards the window takes clicks again.
TEST(WorkInBackground, TimersRunWhileClicksAndClosingWait) {
    QWidget window;
    auto* button = new QPushButton("Exporter", &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::atomic<bool> timerRan = false;
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::sendEvent(window.windowHandle(), &close);
        timerRan = true;
    });
    bool sawTimer = false;
    EXPECT_TRUE(workInBackground(&window, Language::English, "Packing", [&](std::stop_token stop) {
        sawTimer = waitedFor(timerRan, stop);
    }));
    EXPECT_TRUE(sawTimer);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The dialog's "Annuler" asks the work to stop, and the work counts as not done.
TEST(WorkInBackground, AnnulerStopsTheWork) {
    QWidget window;
    window.show();
    QString label;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = window.findChild<QProgressDialog*>();
        ASSERT_TRUE(dialog);
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        label = cancel->text();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    const std::atomic<bool> never = false;
    bool stopped = false;
    EXPECT_FALSE(
        workInBackground(&window, Language::French, "Compression", [&](std::stop_token stop) {
            waitedFor(never, stop);
            stopped = stop.stop_requested();
        }));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(label, "Annuler");
}

} // namespace
} // namespace platform
