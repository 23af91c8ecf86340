#include "platform/tests/fresh_settings.h"
#include "platform/tests/remembered_window.h"
#include "platform/window_state.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QSettings>
#include <climits>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Two screens side by side, the second lower and smaller, under a panel at the top of the first.
const QList<QRect> Two_Screens = {{0, 30, 1920, 1050}, {1920, 200, 1280, 1024}};

TEST(WindowState, RestoredOnTheScreenItFitsElseAtTheDefaultPlace) {
    const struct {
        const char* name;
        QRect saved;
        QSize minimum;
        std::optional<QRect> restored;
        QList<QRect> screens = Two_Screens;
    } cases[] = {
        {"inside the first", {100, 80, 800, 600}, {}, QRect(100, 80, 800, 600)},
        {"inside the second", {2000, 300, 800, 600}, {}, QRect(2000, 300, 800, 600)},
        {"astride, more on the second", {1700, 300, 800, 600}, {}, QRect(1920, 300, 800, 600)},
        {"past the first's bottom", {100, 900, 800, 600}, {}, QRect(100, 480, 800, 600)},
        {"under the panel", {100, 0, 800, 600}, {}, QRect(100, 30, 800, 600)},
        {"off every screen", {4000, 300, 800, 600}, {}, std::nullopt},
        {"above the second, beside the first", {1950, 0, 800, 150}, {}, std::nullopt},
        {"larger than its screen", {2000, 300, 1300, 600}, {}, std::nullopt},
        {"no smaller than it can be",
         {2000, 300, 1300, 600},
         {1300, 400},
         QRect(1920, 300, 1300, 600)},
        {"no screen", {0, 0, 800, 600}, {}, std::nullopt, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(restoredGeometry(c.saved, c.minimum, c.screens), c.restored) << c.name;
}

// A window that remembers itself as the programs' main windows do.
class RememberingWindow : public QMainWindow {
public:
    RememberingWindow() {
        resize(300, 200);
        restoreWindowState(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        saveWindowState(this);
        event->accept();
    }
};

TEST(WindowState, AWindowComesBackAsItWasLeft) {
    testing::expectWindowRememberedAcrossRestarts(
        [] { return std::make_unique<RememberingWindow>(); });
}

// A place no screen shows, whether its screen is gone or no desktop has it (the settings are the
// user's to edit), or a value that is no place: the window opens at the default place.
TEST(WindowState, APlaceNoDesktopHasIsTheDefaultPlace) {
    const testing::FreshSettings fresh;
    QRect firstRun;
    {
        RememberingWindow window;
        window.show();
        firstRun = window.geometry();
    }
    const QVariant values[] = {
        QRect(QPoint(INT_MAX - 5, INT_MAX - 5), QPoint(INT_MIN + 5, INT_MIN + 5)),
        QRect(-5, -5, 1 << 30, 1 << 30),
        QRect(10, 10, 0, 300),
        QRect(5000, 4000, 300, 200), // on a screen since gone
        QString("100,100,300,200"),
        123,
    };
    for (const QVariant& value : values) {
        QSettings().setValue(QString(Main_Window_Key) + "/geometry", value);
        RememberingWindow window;
        window.show();
        EXPECT_EQ(window.geometry(), firstRun) << value.toString().toStdString();
    }
}

} // namespace
} // namespace platform
