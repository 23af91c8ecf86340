#pragma once

#include "platform/scripted_desktop.h"

#include <QFile>
#include <QString>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform::testing {

// Runs `call` here and says whether it returned by itself. Should it still run after `patience`,
// `release` is called, again every second, so that a call waiting on a FIFO ends and the test
// fails instead of hanging the suite.
inline bool returnsByItself(const std::function<void()>& call, const std::function<void()>& release,
                            std::chrono::seconds patience) {
    using namespace std::chrono_literals;
    std::promise<void> finished;
    bool released = false;
    std::thread watch([&, done = finished.get_future()] {
        while (done.wait_for(released ? 1s : patience) == std::future_status::timeout) {
            released = true;
            release();
        }
    });
    call();
    finished.set_value();
    watch.join();
    return !released;
}

// For a call that may wait on `fifo` in an open() for a writer, as a FIFO's reader does: after a
// minute the FIFO gets a writer that closes at once.
inline bool returnsWithoutAWriter(const QString& fifo, const std::function<void()>& call) {
    return returnsByItself(
        call,
        [&] {
            const int writer =
                ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
        },
        std::chrono::seconds(60));
}

// For a call that may wait on `fifo` in an open() for a reader, as a FIFO's writer does: after
// 20 s the FIFO gets a reader, held open until the call ends, so that a write of less than the
// pipe's buffer then goes through instead of breaking the pipe.
inline bool returnsWithoutAReader(const QString& fifo, const std::function<void()>& call) {
    int reader = -1;
    const bool returned = returnsByItself(
        call,
        [&] {
            if (reader < 0)
                reader =
                    ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        },
        std::chrono::seconds(20));
    if (reader >= 0) ::close(reader);
    return returned;
}

// A save command answered with `fifo`, made here a FIFO that no program reads: it returns at
// once, and the user is told that the save failed, and why.
inline void expectSaveIntoAFifoNoProgramReadsFails(ScriptedDesktop& desktop, const QString& fifo,
                                                   const std::function<void()>& save) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << fifo.toStdString();
    desktop.messages.clear();
    desktop.fileAnswers = {fifo};
    EXPECT_TRUE(returnsWithoutAReader(fifo, save)) << fifo.toStdString();
    ASSERT_EQ(desktop.messages.size(), 1u) << fifo.toStdString();
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(desktop.messages[0].text.endsWith("No program is reading this FIFO"))
        << desktop.messages[0].text.toStdString();
}

} // namespace platform::testing
