#include "platform/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace Tervane::Log {
namespace {

constexpr std::string_view Prefixes[] = {"", "warning: ", "error: "};

struct Sinks {
    std::mutex mutex;
    int file = -1;  ///< descriptor, or -1 for none
    Listener listener;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

/// Each line is a write of its own, so that a line that finds the disk full is lost alone, and the next one, once there
/// is room again, goes in as usual.
void WriteLine(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0 && errno != EINTR) return;
        if (written > 0) text.remove_prefix(written);
    }
}

}  // namespace

void Write(Level level, std::string_view line) {
    const std::string text = Format("{}{}\n", Prefixes[static_cast<int>(level)], line);
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    if (sinks.file >= 0) WriteLine(sinks.file, text);
    if (sinks.listener) {
        sinks.listener(level, line);
    } else {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

void SetFile(const std::filesystem::path& file) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    if (sinks.file >= 0) ::close(sinks.file);
    sinks.file = file.empty()
                     ? -1
                     : ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
}

void Redirect(Listener listener) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    sinks.listener = std::move(listener);
}

}  // namespace Tervane::Log
