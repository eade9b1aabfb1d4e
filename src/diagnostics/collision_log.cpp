/*
 * Keeps a bounded queue of recent collisions in memory and mirrors each one as a line in a session
 * file. The path is stored only after the header was written, so it doubles as the switch for file
 * output: without it, `Add` still updates the queue, the latest time and the summary, then stops.
 */
#include "diagnostics/collision_log.h"

#include <utility>

#include "diagnostics/report_folders.h"
#include "diagnostics/telemetry.h"
#include "platform/core/date.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/system_info.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

std::string GetTransformPath(const SceneObject* object) {
    constexpr int MaxParents = 6;
    if (!object) return {};
    std::string path = object->name;
    // `object` serves as the cursor. The walk ends when there is no parent or after six steps, so
    // a deeper object loses its topmost ancestors.
    for (int depth = 0; depth < MaxParents && (object = object->Parent()); ++depth) path = object->name + "/" + path;
    return path;
}

void CollisionLog::EnsureSessionLog(std::string_view stageId) {
    if (_sessionLogPath) return;
    const Path file = ResolvePrimaryBugDir() / "collisions_latest.log";
    const std::string header =
        Format("=== Skarden Session {} | Build v{} | Stage={} ===\n", DateTime::Now().ToText("yyyy-MM-dd HH:mm:ss"),
               SystemInfo::ApplicationVersion(), stageId);
    // A failure leaves the path empty, so a later call tries again.
    if (const FileResult written = Files::Write(file, header); written) {
        _sessionLogPath = file;
    } else {
        Log::Error("The collision log cannot be written to {}: {}", file.string(), written.Reason());
    }
}

void CollisionLog::Add(const CollisionRecord& record) {
    if (_collisions.size() >= MaxCollisionRecords) _collisions.pop_front();
    // The copy holds `phase` as a view, so its text must outlive the queue, as a literal does.
    _collisions.push_back(record);
    _lastColTime = record.time;
    _lastColSummary = Format("[{}] {} | imp={:.0f} N*s | relV={:.1f} m/s | n={}", record.phase, record.colliderName,
                             record.impulseMag, length(record.relVel), Compact(record.contactNormal, 2));
    if (!_sessionLogPath) return;
    const FileResult written =
        Files::Append(*_sessionLogPath, Format("t={:.2f} dist={:.1f}m [{}] {} imp={:.0f} relV={} pos={} cp={} n={}\n",
                                               record.time, record.distM, record.phase, record.colliderPath,
                                               record.impulseMag, Compact(record.relVel, 2), Compact(record.carPos, 2),
                                               Compact(record.contactPoint, 2), Compact(record.contactNormal, 2)));
    // The flag is touched only after a failure, and its old value decides, so just the first
    // failure is logged.
    if (!written && !std::exchange(_appendFailureLogged, true)) {
        Log::Error("Could not add to the collision log {}: {}", _sessionLogPath->string(), written.Reason());
    }
}

}  // namespace Tervane
