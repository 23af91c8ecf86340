// main() of the window tests: a QApplication on the offscreen platform around GoogleTest, with
// settings and a data folder (where recovery copies go) of its own that start empty and go away
// with the run.
#include "platform/tests/scratch_data_folder.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    const platform::testing::ScratchDataFolder data;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
