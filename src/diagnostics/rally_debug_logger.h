/// The car's flight recorder. It rides on the car's object. Main thread only.
///
/// It always keeps the last seconds of telemetry and logs every collision, and it makes a bug report of them on
/// request. While the debug-telemetry setting is on it also writes a run log, and reports by itself when the physics
/// does something implausible. No failure to write a file ever reaches the game.
#pragma once

#include <memory>

#include "diagnostics/collision_log.h"
#include "diagnostics/run_log.h"
#include "diagnostics/telemetry.h"
#include "platform/physics/collision.h"
#include "platform/scene/component.h"
#include "vehicle/car_companions.h"

namespace Tervane {

class RallyDebugLogger final : public Component, public RunEventLog, public CollisionListener {
public:
    const RallyCarController* car = nullptr;
    bool debugOverlayVisible = false;

    /// `stage` may be null.
    void Init(const RallyCarController& controller, std::shared_ptr<const StagePayload> stage);
    /// Writes a line to the run log at once, if the setting is on.
    void LogEvent(std::string_view category, std::string_view message) override;
    /// Reports at the end of this frame, in files whose names begin with `prefix`. Drops any request made meanwhile.
    void TriggerBugDump(std::string_view prefix);

    const StagePayload* Stage() const { return _stage.get(); }
    const TelemetryRing& History() const { return _history; }
    const CollisionLog& Collisions() const { return _collisionLog; }
    const std::optional<Path>& RunLogFile() const { return _runLog.File(); }

private:
    static constexpr float LongAgo = -999.0f;  ///< s, game clock

    void FixedUpdate(float dt) override;
    void Update(float dt) override;
    void OnGui() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override { _runLog.FlushRunBuffer(); }
    void OnCollisionEnter(const Collision& collision) override { RecordCollision("ENTER", collision); }
    void OnCollisionStay(const Collision& collision) override;

    void DetectAnomaly(const TelemetrySample& sample);
    void LogTelemetry(const TelemetrySample& sample);
    void RecordCollision(std::string_view phase, const Collision& collision);
    Routine CaptureBugReportRoutine(std::string prefix);

    std::shared_ptr<const StagePayload> _stage;
    TelemetryRing _history;
    CollisionLog _collisionLog;
    RunLog _runLog;

    float _sampleAccum = 0.0f;    ///< s of fixed time toward the next sample
    float _runTelemAccum = 0.0f;  ///< s of samples toward the run log's next telemetry line
    float _runFlushAccum = 0.0f;  ///< s of samples toward its next flush
    std::string _pendingColTag;
    float _lastStayLogTime = LongAgo;

    bool _hasPrevSample = false;
    Vec3 _prevSampleVel{0.0f};     ///< m/s
    float _prevSampleDist = 0.0f;  ///< m
    float _lastAnomalyDumpTime = LongAgo;

    bool _isDumping = false;
    std::string _toastMsg;
    float _toastTimer = 0.0f;  ///< s of real time
};

}  // namespace Tervane
