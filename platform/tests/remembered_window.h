#pragma once

#include "platform/tests/fresh_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Rectangles as gtest shows them in a failure.
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ", " << rect.y() << " " << rect.width() << " x " << rect.height();
}

namespace platform::testing {

// A program's main window across restarts, `open` making it as the program starts it. Left in
// the bottom right corner of the screen (and larger, unless its size is fixed), then maximised,
// each time closed and opened again, it comes back as it was left; its place on no screen any
// more, it comes back on the screen at the size of a first run.
inline void
expectWindowRememberedAcrossRestarts(const std::function<std::unique_ptr<QWidget>()>& open) {
    const FreshSettings fresh;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const auto shown = [&open] {
        auto window = open();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    };
    QRect firstRun, left;
    bool resizable = false;
    {
        const auto window = shown();
        firstRun = window->geometry();
        resizable = window->minimumSize() != window->maximumSize();
        const QRect frame = window->frameGeometry();
        const QSize spare = available.size() - frame.size();
        ASSERT_TRUE(spare.isValid()) << "the window is larger than the screen";
        const QSize grown = resizable ? spare / 2 : QSize(0, 0);
        const QSize frameSize = frame.size() + grown;
        const QPoint frameCorner =
            available.bottomRight() + QPoint(1, 1) - QPoint(frameSize.width(), frameSize.height());
        left = {frameCorner + (window->geometry().topLeft() - frame.topLeft()),
                window->size() + grown};
        ASSERT_NE(left, firstRun);
        window->setGeometry(left);
        window->close();
    }
    {
        const auto window = shown();
        EXPECT_EQ(window->geometry(), left);
        EXPECT_FALSE(window->isMaximized());
        if (resizable) window->showMaximized();
        window->close();
    }
    // Maximised as it was left, restored down to its place; then left maximised with a place on a
    // screen since gone: maximised again, restored down to the size of a first run, on the screen.
    {
        const auto window = shown();
        EXPECT_EQ(window->isMaximized(), resizable);
        window->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == left; }))
            << ::testing::PrintToString(window->geometry());
        window->setGeometry({available.bottomRight() + QPoint(500, 400), window->size()});
        if (resizable) window->showMaximized();
        window->close();
    }
    const auto window = shown();
    EXPECT_EQ(window->isMaximized(), resizable);
    window->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == firstRun.size(); }))
        << ::testing::PrintToString(window->geometry());
    EXPECT_TRUE(available.contains(window->frameGeometry()));
    window->close();
    QSettings().clear(); // a first run again for the tests that follow
}

} // namespace platform::testing
