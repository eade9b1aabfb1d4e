/// The engine log: lines for developers, on standard error and in a file. Any thread may write, except the mixer's.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/core/format.h"

namespace Tervane::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

template <class... Args>
void Info(Pattern<Args...> pattern, const Args&... args) {
    Write(Level::Info, Format<Args...>(pattern, args...));
}
template <class... Args>
void Warning(Pattern<Args...> pattern, const Args&... args) {
    Write(Level::Warning, Format<Args...>(pattern, args...));
}
template <class... Args>
void Error(Pattern<Args...> pattern, const Args&... args) {
    Write(Level::Error, Format<Args...>(pattern, args...));
}

/// Starts the file afresh and copies every later line into it. A link, a pipe or anything else but a regular file at
/// its name leaves it closed, which is logged as an error. A line that cannot be written, as on a full disk, is lost
/// whole, and those after it are written again once they can be. An empty path closes it.
void SetFile(const std::filesystem::path& file);

using Listener = std::function<void(Level, std::string_view)>;
/// Sends lines to `listener` in place of standard error. An empty one restores standard error.
void Redirect(Listener listener);

}  // namespace Tervane::Log
