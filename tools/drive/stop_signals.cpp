#include "drive/stop_signals.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

namespace Tervane {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

/// How long a write waits for room before it looks for a stop signal again. A signal that comes just before the wait
/// begins is seen that much later.
constexpr int RoomWaitMilliseconds = 100;

FileResult LastError() { return {std::error_code(errno, std::generic_category())}; }

}  // namespace

void CatchStopSignals() {
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action.sa_handler = [](int caught) { stopSignal = caught; };
        action.sa_flags = 0;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

int StopSignal() { return stopSignal; }

void EndIfStopped() {
    if (!stopSignal) return;
    std::signal(stopSignal, SIG_DFL);
    std::raise(stopSignal);
}

FileResult WriteUnlessStopped(int descriptor, std::string_view content) {
    while (!content.empty()) {
        if (stopSignal) return {std::make_error_code(std::errc::interrupted)};
        pollfd room{.fd = descriptor, .events = POLLOUT, .revents = 0};
        const int ready = ::poll(&room, 1, RoomWaitMilliseconds);
        if (ready < 0 && errno != EINTR) return LastError();
        if (ready <= 0) continue;
        // A pipe that has room at all takes this much without waiting; anything else takes it at once anyway.
        const ssize_t written = ::write(descriptor, content.data(), std::min<std::size_t>(content.size(), PIPE_BUF));
        if (written < 0 && errno != EINTR) return LastError();
        if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace Tervane
