/*
 * Fixed steps feed samples into the history and, with the debug-telemetry setting on, into the
 * anomaly check and the buffered run log. Collision callbacks fill the collision log and leave a
 * tag for the next sample. Keys, the panel's button and anomalies all meet in `TriggerBugDump`,
 * whose routine saves the report after the frame has ended. `Init` has to set the car first, since
 * sampling and drawing do nothing without it.
 */
#include "diagnostics/rally_debug_logger.h"

#include "data/game_settings.h"
#include "diagnostics/bug_report.h"
#include "diagnostics/debug_overlay.h"
#include "diagnostics/report_folders.h"
#include "platform/core/date.h"
#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr float SampleInterval = 0.04f;  ///< s
constexpr float LineInterval = 0.1f;     ///< s, which comes to every third sample
constexpr float FlushInterval = 1.0f;    ///< s

constexpr float HardContactImpulse = 350.0f;  ///< N·s: a lasting contact is recorded above this
constexpr float StayInterval = 0.12f;         ///< s

// More than this from one sample to the next is an anomaly.
constexpr float PlausibleVelocityChange = 24.0f;  ///< m/s
constexpr float PlausibleSpeedKmh = 218.0f;
constexpr float PlausibleProgress = 45.0f;     ///< m
constexpr float AnomalyReportInterval = 5.0f;  ///< s

constexpr float ToastSeconds = 4.0f;

float Now() { return The<GameClock>().Time(); }

/// Adds the time, and starts again from zero once the interval is full. What lies beyond it is dropped.
bool FillsInterval(float& gathered, float seconds, float interval) {
    // Dropping the excess stretches the interval when steps don't divide it: steps of 0.03 s
    // against 0.04 s fill it every 0.06 s.
    gathered += seconds;
    if (gathered < interval) return false;
    gathered = 0.0f;
    return true;
}

}  // namespace

void RallyDebugLogger::Init(const RallyCarController& controller, std::shared_ptr<const StagePayload> stage) {
    // A plain pointer that owns nothing, so the controller must live as long as this logger uses
    // it. The stage, in contrast, is kept alive by its shared pointer.
    car = &controller;
    _stage = std::move(stage);
    debugOverlayVisible = GameSettings::DebugTelemetry();
    // The collision file is started whatever the setting says. The run log waits for the setting,
    // and `LogEvent` and `FixedUpdate` open it later if that is switched on during the run.
    _collisionLog.EnsureSessionLog(_stage ? _stage->stage_id : "");
    if (GameSettings::DebugTelemetry()) _runLog.EnsureRunLog(Stage());
}

void RallyDebugLogger::LogEvent(std::string_view category, std::string_view message) {
    if (!GameSettings::DebugTelemetry()) return;
    _runLog.EnsureRunLog(Stage());
    _runLog.Append(Format("[{}] t={:.2f}s dist={:.1f}m spd={:.1f}km/h pos={} EVENT[{}] {}\n",
                          DateTime::Now().ToText("HH:mm:ss.fff"), Now(), car ? car->NearestRoadDistM() : 0.0f,
                          car ? car->SpeedKmh() : 0.0f, CompactPosition(Object().Position()), category, message));
    // Writing at once puts the event on disk even if the game ends abruptly. Telemetry lines still
    // in the buffer go out with it, so the file stays in order.
    _runLog.FlushRunBuffer();
}

void RallyDebugLogger::FixedUpdate(float dt) {
    // The time is gathered last in this condition, so none builds up while the car or its body is
    // missing.
    if (!car || !car->Body() || !FillsInterval(_sampleAccum, dt, SampleInterval)) return;

    // The tag goes into one sample and is then cleared. If several collisions fall between two
    // samples, the last one's tag is the one recorded.
    const TelemetrySample& sample = _history.Record(*car, _pendingColTag);
    _pendingColTag.clear();
    if (!GameSettings::DebugTelemetry()) {
        // Forgetting the previous sample prevents a comparison across the gap once the setting is
        // on again; the distance driven meanwhile would look like a jump.
        _hasPrevSample = false;
        return;
    }
    _runLog.EnsureRunLog(Stage());
    DetectAnomaly(sample);
    // The accumulators count in samples of 0.04 s: 0.04 and 0.08 stay below 0.1, and 0.12 fills
    // it. A flush follows after about 25 samples.
    if (FillsInterval(_runTelemAccum, SampleInterval, LineInterval)) LogTelemetry(sample);
    if (FillsInterval(_runFlushAccum, SampleInterval, FlushInterval)) _runLog.FlushRunBuffer();
}

void RallyDebugLogger::DetectAnomaly(const TelemetrySample& sample) {
    // Each exchange hands back the previous value and stores the new one, so the baseline moves on
    // even when nothing is wrong.
    const float velocityChange = distance(sample.vel, std::exchange(_prevSampleVel, sample.vel));
    const float progress = std::abs(sample.distM - std::exchange(_prevSampleDist, sample.distM));
    // The speed is judged by its own value, the other two by their change since the last sample. A
    // change of 24 m/s within 0.04 s would be 600 m/s².
    const bool implausible =
        velocityChange > PlausibleVelocityChange || sample.speedKmh > PlausibleSpeedKmh || progress > PlausibleProgress;
    // The exchange has to stand first, so that the flag is set for plausible samples too. The
    // first sample after a start or a gap only supplies the baseline.
    if (!std::exchange(_hasPrevSample, true) || !implausible) return;

    LogEvent("ANOMALY", Format("speed={:.1f}km/h dv={:.1f}m/s dDist={:.1f}m vel={} grounded={}/4", sample.speedKmh,
                               velocityChange, progress, Compact(sample.vel, 1), sample.groundedWheels));
    // Only the report is limited, not the event line above: an anomaly 3 s after the last such
    // report is logged but not dumped.
    if (_isDumping || Now() - _lastAnomalyDumpTime <= AnomalyReportInterval) return;
    _lastAnomalyDumpTime = Now();
    TriggerBugDump("anomaly");
}

void RallyDebugLogger::LogTelemetry(const TelemetrySample& sample) {
    _runLog.Append(Format("t={:.2f} d={:.1f}m v={:.1f}km/h gear={} rpm={:.0f} grd={}/4 off={} pos={} vel={} comp={}\n",
                          sample.time, sample.distM, sample.speedKmh, car->CurrentGearLabel(),
                          car->drivetrain.EngineRpm(), sample.groundedWheels, sample.offRoad,
                          CompactPosition(sample.pos), Compact(sample.vel, 1), sample.DescribeWheels()));
}

void RallyDebugLogger::OnCollisionStay(const Collision& collision) {
    // One timer serves all colliders, so a hard contact with a second object within 0.12 s of the
    // first is skipped. "ENTER" events pass neither test.
    if (length(collision.impulse) <= HardContactImpulse || Now() - _lastStayLogTime <= StayInterval) return;
    _lastStayLogTime = Now();
    RecordCollision("STAY", collision);
}

void RallyDebugLogger::RecordCollision(std::string_view phase, const Collision& collision) {
    const SceneObject& other = collision.collider.Object();
    const RigidBody* body = car ? car->Body() : nullptr;
    // A collision may come without contacts; the default point then stands in, as `front()` on an
    // empty list is undefined.
    const ContactPoint contact = collision.contacts.empty() ? ContactPoint() : collision.contacts.front();
    const CollisionRecord record{
        .time = Now(),
        .distM = car ? car->NearestRoadDistM() : 0.0f,
        .phase = phase,
        .colliderName = other.name,
        .colliderPath = GetTransformPath(&other),
        .carPos = Object().Position(),
        .carVel = body ? body->Velocity() : Vec3(0.0f),
        .carAngVel = body ? body->AngularVelocity() : Vec3(0.0f),
        .relVel = collision.relativeVelocity,
        .impulse = collision.impulse,
        .impulseMag = length(collision.impulse),
        .contactPoint = contact.point,
        .contactNormal = contact.normal,
        .contactCount = static_cast<int>(collision.contacts.size()),
    };
    _collisionLog.Add(record);
    _pendingColTag = Format("{}:{}({:.0f})", phase, record.colliderName, record.impulseMag);
    // `LogEvent` checks the setting as well; leaving here spares the formatting.
    if (!GameSettings::DebugTelemetry()) return;
    LogEvent(Format("COL_{}", phase),
             Format("{} imp={:.0f}N*s relV={} vel={} n={}", record.colliderPath, record.impulseMag,
                    Compact(record.relVel, 1), Compact(record.carVel, 1), Compact(record.contactNormal, 2)));
}

void RallyDebugLogger::Update(float) {
    const GameClock& clock = The<GameClock>();
    const Input& input = The<Input>();
    // Unscaled time lets the notice run out even while the game clock is slowed or stopped.
    if (_toastTimer > 0.0f) _toastTimer -= clock.UnscaledDeltaTime();
    if (input.WasPressed(Key::F8)) debugOverlayVisible = !debugOverlayVisible;
    // In the pause menu the d-pad moves the highlight.
    const bool padAsks = input.WasPressed(PadButton::DpadDown) && !clock.IsPaused();
    // Only the pad is held back during a pause; both keys work there too.
    if (padAsks || input.WasPressed(Key::F9) || input.WasPressed(Key::BackQuote)) TriggerBugDump("bug");
}

void RallyDebugLogger::OnGui() {
    if (!car) return;
    Gui& gui = The<Gui>();
    const GuiScope scope(gui);
    const VirtualCanvas canvas = VirtualCanvas::Fit(StageCanvasDesign);
    gui.matrix = canvas.Matrix();
    if (_toastTimer > 0.0f) DrawReportNotice(_toastMsg, canvas);
    // The notice above doesn't depend on the panel's visibility, so a report is confirmed even
    // with the panel hidden.
    if (debugOverlayVisible && DrawDebugPanel(*this, canvas)) TriggerBugDump("manual");
}

void RallyDebugLogger::OnApplicationPause(bool paused) {
    // A mobile system may end a suspended app without further callbacks, so the buffer is written
    // before that.
    if (paused) _runLog.FlushRunBuffer();
}

void RallyDebugLogger::TriggerBugDump(std::string_view prefix) {
    // The routine takes its own string because it outlives this call, and the view's text might
    // not.
    if (!_isDumping) StartRoutine(CaptureBugReportRoutine(std::string(prefix)));
}

Routine RallyDebugLogger::CaptureBugReportRoutine(std::string prefix) {
    // Stays set across the wait, which is what turns away further requests. Both outcomes below
    // must reach the line that clears it, or no report could be made again.
    _isDumping = true;
    _runLog.FlushRunBuffer();
    co_await EndOfFrame{};

    // The text is built after the wait, so it includes what the rest of the frame recorded.
    if (const std::optional<Path> report = SaveBugReport(prefix, BuildReportMarkdown(*this))) {
        _toastMsg = "Баг-дамп сохранён: " + report->filename().string();
        Log::Info("[RallyDebugLogger] Saved bug report: {}", report->string());
    } else {
        _toastMsg = "Ошибка сохранения баг-дампа";
        Log::Error(
            "[RallyDebugLogger] The bug report was not saved: neither {} nor any other report folder can be written",
            ResolvePrimaryBugDir().string());
    }
    _toastTimer = ToastSeconds;
    _isDumping = false;
}

}  // namespace Tervane
