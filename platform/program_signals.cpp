#include "program.h"

#include <csignal>

// Apart from program.cpp, which sets up a window's application: a command line links these alone.

namespace platform {

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void ignoreBrokenPipeSignal() {
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace platform
