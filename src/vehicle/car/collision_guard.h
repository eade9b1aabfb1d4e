#pragma once

#include "platform/core/maths.h"
#include "platform/physics/rigid_body.h"
#include "vehicle/car_companions.h"

namespace Tervane {

/// Keeps the car's motion believable: caps its speed and spin, and for a moment after it touches static geometry takes
/// back whatever the contact solver added that a real impact could not have.
class CollisionGuard {
public:
    static constexpr float MaxPhysicalSpeedMs = 62.0f;    ///< m/s
    static constexpr float MaxAngularSpeedRad = 4.5f;     ///< rad/s
    static constexpr float MaxStaticYawRateRad = 2.8f;    ///< rad/s about the vertical, just after a static contact
    static constexpr float MaxStaticPitchRollRad = 1.8f;  ///< rad/s about each level world axis, as long

    void NoteStaticContact(float now) { _lastStaticColTime = now; }

    /// Remembers the motion that the body takes into the solver.
    void NotePreStepMotion(const RigidBody& body);

    void EnforceCollisionAndSpeedSanity(RigidBody& body, float now, RunEventLog* log) const;

private:
    void LimitVelocity(RigidBody& body, bool afterImpact, RunEventLog* log) const;
    void LimitSpin(RigidBody& body, bool afterImpact, RunEventLog* log) const;

    Vec3 _preStepVelWorld{0.0f};         ///< m/s
    Vec3 _preStepAngVelWorld{0.0f};      ///< rad/s
    float _lastStaticColTime = -999.0f;  ///< s, game clock
};

}  // namespace Tervane
