/// How `skarden-drive` is stopped from outside, by SIGTERM (as `kill` and `timeout` send it) or SIGINT, and how what it
/// writes gives way to that. Main thread only, but for the handler.
#pragma once

#include <string_view>

#include "platform/core/files.h"

namespace Tervane {

/// From now on SIGTERM and SIGINT ask the tool to stop, unless they were ignored when it started, as a shell ignores
/// SIGINT for a command it runs in the background. A call that waits, such as the opening of a pipe that nothing reads
/// yet, is cut short rather than resumed.
void CatchStopSignals();
/// The stop signal that has arrived, or 0.
int StopSignal();
/// Once the tool has cleared away what it made, it ends as the signal that stopped it would have ended it at once.
void EndIfStopped();

/// Writes all of the content to an open file, pipe or device, as `Files::WriteAll` does, but gives up with "Interrupted
/// system call" once a stop signal has arrived, even where a pipe's reader takes nothing.
FileResult WriteUnlessStopped(int descriptor, std::string_view content);

}  // namespace Tervane
