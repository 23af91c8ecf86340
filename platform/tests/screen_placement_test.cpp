#include "platform/screen_placement.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

namespace platform {
namespace {

// On the offscreen platform's screen, at the scale of the environment; the scale-2 test below
// runs it again in a child process.
TEST(ScreenPlacement, WindowsOpenWhollyOnTheScreen) {
    keepWindowsOnScreen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
        EXPECT_EQ(screen->devicePixelRatio(), 2.0);
    }

    QMainWindow unplaced;
    unplaced.resize(360, 260);
    unplaced.show();
    EXPECT_TRUE(available.contains(unplaced.frameGeometry())) << unplaced.y();
    EXPECT_LE((unplaced.frameGeometry().center() - available.center()).manhattanLength(), 2);

    QWidget low; // where a window manager cascading windows put one at 1280 x 1024
    low.resize(360, 260);
    low.move(100, 719);
    low.show();
    EXPECT_TRUE(available.contains(low.frameGeometry())) << low.y();
    EXPECT_EQ(low.frameGeometry().bottom(), available.bottom());

    QDialog dialog(&unplaced);
    dialog.resize(200, 150);
    dialog.move(available.bottomRight());
    dialog.show();
    EXPECT_TRUE(available.contains(dialog.frameGeometry()));

    QWidget guide(&unplaced, Qt::Window); // a program's guide window
    guide.resize(200, 150);
    guide.show();
    EXPECT_TRUE(available.contains(guide.frameGeometry()));
    EXPECT_LE(
        (guide.frameGeometry().center() - unplaced.frameGeometry().center()).manhattanLength(), 2);

    // Shown again after the user moved it away, a window stays where it was put.
    low.hide();
    low.move(available.left() + 5, available.bottom() - 10);
    low.show();
    EXPECT_EQ(low.pos(), QPoint(available.left() + 5, available.bottom() - 10));
}

TEST(ScreenPlacement, LargerThanTheScreenKeepsItsCornerOnIt) {
    const QRect available(0, 0, 400, 300);
    EXPECT_EQ(placedInside({-30, 40, 450, 100}, available), QPoint(0, 40));
    EXPECT_EQ(placedInside({50, 250, 100, 400}, available), QPoint(50, 0));
    EXPECT_EQ(placedInside({350, 290, 100, 20}, available), QPoint(300, 280));
    EXPECT_EQ(placedInside({10, 20, 100, 20}, available), QPoint(10, 20));
}

TEST(ScreenPlacement, WindowsOpenWhollyOnTheScreenAtScale2) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") GTEST_SKIP() << "already the child";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ScreenPlacement.WindowsOpenWhollyOnTheScreen"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
} // namespace platform
