#pragma once

// The offscreen application the fuzz targets that open windows and dialogs run in, its warnings
// kept quiet, and its data folder a scratch one.
#include "platform/tests/scratch_data_folder.h"

#include <QApplication>

namespace fuzzing {

inline void startOffscreenApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static const platform::testing::ScratchDataFolder data;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

} // namespace fuzzing
