#pragma once

// The offscreen application the fuzz targets that open windows and dialogs run in, its warnings
// kept quiet.
#include <QApplication>

namespace fuzzing {

inline void startOffscreenApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

} // namespace fuzzing
