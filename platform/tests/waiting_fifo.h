#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <thread>
#include <unistd.h>

namespace platform::testing {

// Runs `call` here and says whether it returned by itself. Should it still wait on `fifo` after a
// minute (in an open() that waits for a writer, as a FIFO's reader does), the FIFO gets a writer
// that closes at once, again every second, so that the call ends and the test fails instead of
// hanging the suite.
inline bool returnsWithoutAWriter(const QString& fifo, const std::function<void()>& call) {
    using namespace std::chrono_literals;
    std::promise<void> finished;
    bool released = false;
    std::thread watch([&, done = finished.get_future()] {
        while (done.wait_for(released ? 1s : 60s) == std::future_status::timeout) {
            released = true;
            const int writer =
                ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
        }
    });
    call();
    finished.set_value();
    watch.join();
    return !released;
}

} // namespace platform::testing
