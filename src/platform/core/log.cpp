#include "platform/core/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/core/files.h"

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
/// is room again, goes in as usual. What of the lost line got in is cut off again, or the next would be joined to it.
void WriteLine(int file, std::string_view text) {
    off_t written = 0;
    while (written < std::ssize(text)) {
        const ssize_t got = ::write(file, text.data() + written, text.size() - written);
        if (got < 0 && errno != EINTR) break;
        if (got > 0) written += got;
    }
    const bool cutShort = written > 0 && written < std::ssize(text);
    if (cutShort && ::ftruncate(file, ::lseek(file, 0, SEEK_END) - written) != 0) {
        std::fputs("The log file ends in part of a lost line\n", stderr);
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
    OpenedFile opened;
    {
        Sinks& sinks = TheSinks();
        const std::scoped_lock lock(sinks.mutex);
        if (sinks.file >= 0) ::close(sinks.file);
        if (!file.empty()) opened = Files::OpenToWrite(file, Opening::Restart);
        sinks.file = opened.descriptor;
    }
    if (!opened.result) Error("The log cannot be kept in {}: {}", file.string(), opened.result.Reason());
}

void Redirect(Listener listener) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    sinks.listener = std::move(listener);
}

}  // namespace Tervane::Log
