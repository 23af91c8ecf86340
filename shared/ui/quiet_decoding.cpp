#include "quiet_decoding.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace cpc::ui {

namespace {

// Where this thread's Qt messages go while it decodes, and where other threads' still go.
thread_local QString* decoderMessages = nullptr;
QtMessageHandler outsideHandler = nullptr;

void keepDecoderMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (decoderMessages)
        decoderMessages->append(text + '\n');
    else if (outsideHandler)
        outsideHandler(type, context, text);
}

} // namespace

QuietDecoding::QuietDecoding() {
    decoderMessages = &said_;
    previous_ = qInstallMessageHandler(keepDecoderMessage);
    outsideHandler = previous_;
    int ends[2];
    std::fflush(stderr);
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // Non-blocking both ways: a decoder that says more than the pipe holds loses its words
    // rather than waiting for a reader.
    savedError_ = ::dup(STDERR_FILENO);
    if (savedError_ < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        ::close(ends[0]);
        ends[0] = -1;
    }
    ::close(ends[1]);
    captured_ = ends[0];
}

QuietDecoding::~QuietDecoding() {
    said();
    if (savedError_ >= 0) {
        ::dup2(savedError_, STDERR_FILENO);
        ::close(savedError_);
    }
    if (captured_ >= 0) ::close(captured_);
    qInstallMessageHandler(previous_);
    decoderMessages = nullptr;
}

QString QuietDecoding::said() {
    std::fflush(stderr);
    char buffer[4096];
    for (ssize_t n; captured_ >= 0 && (n = ::read(captured_, buffer, sizeof buffer)) > 0;)
        said_ += QString::fromLocal8Bit(buffer, n);
    return said_;
}

} // namespace cpc::ui
