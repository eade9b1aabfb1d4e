/// The text log of one car's run: a timestamped file and its copy "run_latest.log", written in batches.
/// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "data/stage_payload.h"
#include "platform/core/files.h"

namespace Tervane {

class RunLog {
public:
    /// Starts both files with their header, unless they are open already. A run tries once: after a failure, which is
    /// logged, it keeps no log. `stage` may be null.
    void EnsureRunLog(const StagePayload* stage);
    /// Without an open file the text is dropped.
    void Append(std::string_view line);
    /// Text that cannot be written to an open file is lost.
    void FlushRunBuffer();

    /// The timestamped file, once it is open.
    const std::optional<Path>& File() const { return _runLogPath; }

private:
    std::optional<Path> _runLogPath;
    Path _runLatestPath;
    std::string _runBuffer;
    bool _tried = false;          ///< once the files have been opened, or could not be
    bool _failureLogged = false;  ///< once a failure to add to the files is told; later ones say nothing
};

}  // namespace Tervane
