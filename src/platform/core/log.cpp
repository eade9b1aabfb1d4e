#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace Tervane::Log {
namespace {

constexpr std::string_view Prefixes[] = {"", "warning: ", "error: "};

struct Sinks {
    std::mutex mutex;
    std::ofstream file;
    Listener listener;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

}  // namespace

void Write(Level level, std::string_view line) {
    const std::string text = Format("{}{}\n", Prefixes[static_cast<int>(level)], line);
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    if (sinks.file.is_open()) sinks.file << text << std::flush;
    if (sinks.listener) {
        sinks.listener(level, line);
    } else {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

void SetFile(const std::filesystem::path& file) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    sinks.file = std::ofstream(file);
}

void Redirect(Listener listener) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    sinks.listener = std::move(listener);
}

}  // namespace Tervane::Log
