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
    /// While no file can be opened, only this many of the newest bytes wait for one.
    static constexpr std::size_t MaxWaitingBytes = 1 << 20;

    /// Starts both files with their header, unless they are open already. After a failure the next call tries again.
    /// `stage` may be null.
    void EnsureRunLog(const StagePayload* stage);
    void Append(std::string_view line);
    /// Without an open file the text stays for later. Text that cannot be written to an open one is lost.
    void FlushRunBuffer();

    /// The timestamped file, once it is open.
    const std::optional<Path>& File() const { return _runLogPath; }

private:
    std::optional<Path> _runLogPath;
    Path _runLatestPath;
    std::string _runBuffer;
    bool _failureLogged = false;  ///< once a failure to open or add to the files is told; later ones say nothing
};

}  // namespace Tervane
