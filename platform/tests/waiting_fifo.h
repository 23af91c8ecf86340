#pragma once

#include <QFile>
#include <QString>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <thread>
#include <unistd.h>

namespace platform::testing {

// The end of a FIFO that a call may wait for in an open(): a reader's open waits for a writer,
// a writer's for a reader.
enum class FifoEnd { Writer, Reader };

// Runs `call` here and says whether it returned by itself. Should it still wait on `fifo` after a
// minute, the FIFO gets the end it waits for, again every second: a writer that closes at once,
// or a reader that takes what is written; so the call ends and the test fails instead of
// hanging the suite.
inline bool returnsWithout(FifoEnd missing, const QString& fifo,
                           const std::function<void()>& call) {
    using namespace std::chrono_literals;
    std::promise<void> finished;
    bool released = false;
    std::thread watch([&, done = finished.get_future()] {
        int reader = -1;
        while (done.wait_for(released ? 1s : 60s) == std::future_status::timeout) {
            released = true;
            const QByteArray name = QFile::encodeName(fifo);
            if (missing == FifoEnd::Writer) {
                const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) ::close(writer);
                continue;
            }
            if (reader < 0) reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            std::array<char, 1 << 16> taken;
            while (reader >= 0 && ::read(reader, taken.data(), taken.size()) > 0) {
            }
        }
        if (reader >= 0) ::close(reader);
    });
    call();
    finished.set_value();
    watch.join();
    return !released;
}

inline bool returnsWithoutAWriter(const QString& fifo, const std::function<void()>& call) {
    return returnsWithout(FifoEnd::Writer, fifo, call);
}

} // namespace platform::testing
