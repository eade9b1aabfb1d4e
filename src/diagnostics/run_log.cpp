/*
 * Gathers a run's lines in a string and appends them in batches to two files. `_runLogPath` is set
 * only once both headers are written; `Append` and `FlushRunBuffer` do nothing without it, so
 * callers need no check of their own. Text reaches the disk only through a flush.
 */
#include "diagnostics/run_log.h"

#include <utility>

#include "data/car_catalog.h"
#include "data/game_settings.h"
#include "data/player_profile.h"
#include "diagnostics/report_folders.h"
#include "platform/core/date.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/system_info.h"

namespace Tervane {
namespace {

std::string Header(std::string_view stageId, const StagePayload* stage) {
    const SystemInfo& system = The<SystemInfo>();
    std::string text = "=== SKARDEN FULL RUN TELEMETRY ===\n";
    text += Format("Started: {} | Build v{} | Platform={}\n", DateTime::Now().ToText("yyyy-MM-dd HH:mm:ss"),
                   system.ApplicationVersion(), system.PlatformName());
    text +=
        Format("Device: {} | OS={} | GPU={}\n", system.DeviceModel(), system.OperatingSystem(), system.graphicsDevice);
    // Without a stage the fields stay blank, but the line keeps its shape.
    text += stage ? Format("Stage: {} ({}, surface={}, length={:.1f}m)\n", stageId, stage->name, stage->surface,
                           stage->length_m)
                  : Format("Stage: {} (, surface=, length=m)\n", stageId);
    text += Format("Car: {} | Driver={} {}\n", CarCatalog::GetSelectedCarId(), PlayerProfile::CountryCode(),
                   PlayerProfile::GetDisplayName());
    text += Format("Settings: Quality={} FPS={} Touch={}\n", GameSettings::QualityIndex(), GameSettings::FpsIndex(),
                   GameSettings::TouchMode());
    return text + std::string(64, '-') + "\n";
}

}  // namespace

void RunLog::EnsureRunLog(const StagePayload* stage) {
    // Marked before anything can fail, so later calls return at once and callers may repeat this
    // ahead of every line.
    if (std::exchange(_tried, true)) return;
    const Path folder = ResolvePrimaryBugDir();
    // A null stage and an empty id both become "stage", so that part of the file name is never
    // blank.
    const std::string stageId = stage && !stage->stage_id.empty() ? stage->stage_id : "stage";
    const std::string stem = Format("run_{}_{}", DateTime::Now().FileStamp(), Files::SafeName(stageId));
    const Path file = Files::UnusedName(folder, stem, ".log");
    _runLatestPath = folder / "run_latest.log";

    const std::string header = Header(stageId, stage);
    FileResult written = Files::Write(file, header);
    // Tried only if the first write worked, so `written` holds the reason of whichever failed.
    if (written) written = Files::Write(_runLatestPath, header);
    if (written) {
        _runLogPath = file;
        return;
    }
    // A run log that stands alone, without its copy, would only mislead.
    Files::Remove(file);
    Log::Error("The run log cannot be written in {}: {}", folder.string(), written.Reason());
}

void RunLog::Append(std::string_view line) {
    if (_runLogPath) _runBuffer += line;
}

void RunLog::FlushRunBuffer() {
    if (_runBuffer.empty() || !_runLogPath) return;
    for (const Path& file : {*_runLogPath, _runLatestPath}) {
        const FileResult written = Files::Append(file, _runBuffer);
        if (written) continue;
        if (!std::exchange(_failureLogged, true)) {
            Log::Error("Could not add to the run log {}: {}", file.string(), written.Reason());
        }
        // If the timestamped file fails, the copy is skipped too and doesn't get ahead of it.
        break;
    }
    // Cleared after a failure as well: the buffer can't grow without end, and a file that did take
    // the text won't get it twice.
    _runBuffer.clear();
}

}  // namespace Tervane
