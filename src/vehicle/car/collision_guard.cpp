/*
 * Limits what a physics step may do to the body's velocity and spin. The motion noted before the
 * step is the yardstick for the motion found after it, so the note must be taken first and the
 * enforcement run once the solver is done. A recent static contact switches on the tighter impact
 * limits, while the overall caps hold at other times too. The body is written to only when a limit
 * changed something.
 */
#include "vehicle/car/collision_guard.h"

#include "platform/core/format.h"

namespace Tervane {
namespace {

constexpr float ImpactWindow = 0.14f;        ///< s after a static contact
constexpr float MaxImpactSpinChange = 2.6f;  ///< rad/s in one step
constexpr float ReportedSpin = 4.0f;         ///< rad/s; clamping less than this is routine

// An impact may not leave the car much faster than it came, nor throw it upward. Slow cars get some slack. All m/s.
float MaxSpeedAfterImpact(float speedBefore) { return std::max(10.0f, speedBefore * 1.04f + 1.8f); }
// Lower than the speed that triggers it: 30 m/s before allows 33 m/s after, but 34 m/s is cut to
// 28.2 m/s on the level.
float LevelSpeedAfterSpike(float speedBefore) { return std::max(9.0f, speedBefore * 0.94f); }
float MaxLiftAfterImpact(float liftBefore) { return std::max(2.2f, liftBefore + 1.6f); }

enum class Excess { None, ImpactSpeed, ImpactLift, TopSpeed };

std::string Describe(Excess excess, Vec3 before, Vec3 raw) {
    const float rawKmh = length(raw) * MsToKmh;
    if (excess == Excess::TopSpeed) return Format("max_speed_cap raw={:.0f}km/h", rawKmh);
    if (excess == Excess::ImpactLift) return Format("static_vy_spike rawVy={:.1f}", raw.y);
    return Format("static_impact_spike prev={:.0f}km/h raw={:.0f}km/h", length(before) * MsToKmh, rawKmh);
}

}  // namespace

void CollisionGuard::NotePreStepMotion(const RigidBody& body) {
    _preStepVelWorld = body.Velocity();
    _preStepAngVelWorld = body.AngularVelocity();
}

void CollisionGuard::EnforceCollisionAndSpeedSanity(RigidBody& body, float now, RunEventLog* log) const {
    const bool afterImpact = now - _lastStaticColTime <= ImpactWindow;
    LimitVelocity(body, afterImpact, log);
    LimitSpin(body, afterImpact, log);
}

void CollisionGuard::LimitVelocity(RigidBody& body, bool afterImpact, RunEventLog* log) const {
    const Vec3 raw = body.Velocity();
    Vec3 velocity = raw;
    Excess excess = Excess::None;

    const float speedBefore = length(_preStepVelWorld);
    if (afterImpact && length(raw) > MaxSpeedAfterImpact(speedBefore)) {
        // Only the level part is shortened; the vertical speed goes through to the lift limit
        // below.
        velocity = ClampLength(Horizontal(raw), LevelSpeedAfterSpike(speedBefore)) + Axis::Up * raw.y;
        excess = Excess::ImpactSpeed;
    }
    const float maxLift = MaxLiftAfterImpact(_preStepVelWorld.y);
    if (afterImpact && velocity.y > maxLift) {
        velocity.y = maxLift;
        // Keeps the first cause for the log when one impact breaks both limits.
        if (excess == Excess::None) excess = Excess::ImpactLift;
    }
    // Needs no impact, and comes last so that it caps the result of the two limits above.
    if (length(velocity) > MaxPhysicalSpeedMs) {
        velocity = ClampLength(velocity, MaxPhysicalSpeedMs);
        excess = Excess::TopSpeed;
    }
    if (excess == Excess::None) return;

    body.SetVelocity(velocity);
    if (log) {
        log->LogEvent("PHYSICS_CLAMP",
                      Format("{} -> {:.0f}km/h", Describe(excess, _preStepVelWorld, raw), length(velocity) * MsToKmh));
    }
}

void CollisionGuard::LimitSpin(RigidBody& body, bool afterImpact, RunEventLog* log) const {
    const Vec3 raw = body.AngularVelocity();
    Vec3 spin = raw;
    if (afterImpact) {
        const Vec3 change = raw - _preStepAngVelWorld;
        // Limits the change as a vector, so a yaw going from 1 to 5 rad/s becomes 3.6 here and
        // then 2.8 by the per-axis limit.
        if (length(change) > MaxImpactSpinChange) spin = _preStepAngVelWorld + ClampLength(change, MaxImpactSpinChange);
        const Vec3 limit{MaxStaticPitchRollRad, MaxStaticYawRateRad, MaxStaticPitchRollRad};
        spin = glm::clamp(spin, -limit, limit);
    }
    spin = ClampLength(spin, MaxAngularSpeedRad);
    if (spin == raw) return;

    body.SetAngularVelocity(spin);
    // The spin has been corrected by now; this decides only whether it is worth an event.
    if (log && length(raw) > ReportedSpin) {
        log->LogEvent("ANGVEL_CLAMP", Format("raw={:.1f}rad/s -> {:.1f}rad/s", length(raw), length(spin)));
    }
}

}  // namespace Tervane
