#pragma once

#include "platform/file_io.h"
#include "platform/scripted_desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace platform::testing {

// While one lives, this process can write no file past `bytes`, as when the disc fills up: the
// soft RLIMIT_FSIZE, with SIGXFSZ ignored so that such a write fails with EFBIG instead of
// ending the process.
class FullDisc {
public:
    explicit FullDisc(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FullDisc() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisc(const FullDisc&) = delete;
    FullDisc& operator=(const FullDisc&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// Everything in a folder, to see that a failed save left no temporary file behind.
inline QStringList folderEntries(const QString& path) {
    return QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A save command answered with `path`, an existing file, on a disc with room for `room` bytes
// only: the old file keeps its bytes, no temporary file is left, and the user is told, with the
// file's name, that the save failed.
inline void expectSaveOnFullDiscKeepsTheOldFile(ScriptedDesktop& desktop, const QString& path,
                                                rlim_t room, const std::function<void()>& save) {
    const Bytes old(room + 100, 0xA5);
    ASSERT_TRUE(writeFileWhole(path, old));
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList entries = folderEntries(folder);
    desktop.messages.clear();
    desktop.fileAnswers = {path};
    {
        FullDisc disc(room);
        save();
    }
    EXPECT_EQ(readFileStart(path, 1 << 20), old) << path.toStdString();
    EXPECT_EQ(folderEntries(folder), entries);
    ASSERT_EQ(desktop.messages.size(), 1u) << path.toStdString();
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(desktop.messages[0].text.contains(QFileInfo(path).fileName()))
        << desktop.messages[0].text.toStdString();
}

} // namespace platform::testing
