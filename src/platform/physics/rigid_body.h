#pragma once

#include <optional>

#include "platform/core/maths.h"
#include "platform/scene/component.h"

namespace Tervane {

class Collider;

/// Makes its object move under gravity, forces and contacts.
///
/// Its shape is the one BoxCollider on its object or beneath it. Like that collider, it is read at the first step or
/// query after both were added; from then on the body owns the object's pose, and Teleport is the way to move it. A
/// fast body never passes through anything. One that comes to rest sleeps, and costs nothing until it is touched.
/// Main thread only.
class RigidBody final : public Component {
public:
    float mass = 1.0f;                       ///< kg
    std::optional<Vec3> centerOfMass;        ///< object space; the collider's centre when not set
    std::optional<Vec3> inertiaTensor;       ///< kg·m² about the object's axes; a solid box's when not set
    float linearDamping = 0.0f;              ///< 1/s
    float angularDamping = 0.05f;            ///< 1/s
    float maxAngularVelocity = 7.0f;         ///< rad/s
    float maxDepenetrationVelocity = 10.0f;  ///< m/s at which an overlap is undone
    bool interpolate = false;                ///< frames show a pose blended between the last two steps

    Vec3 Velocity() const { return _velocity; }                ///< m/s, of the centre of mass
    Vec3 AngularVelocity() const { return _angularVelocity; }  ///< rad/s, world axes
    void SetVelocity(Vec3 velocity);
    void SetAngularVelocity(Vec3 angularVelocity);

    /// The pose of the object's origin after the last step, never blended.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const;

    /// Puts the body and its object there at once, at rest and awake, with no blend from where it was.
    void Teleport(Vec3 position, Quat rotation);

    /// Acts at the centre of mass throughout the next step.
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);

    bool IsSleeping() const { return _sleeping; }
    void Sleep();
    void WakeUp();

    void OnEnable() override { RereadCollider(); }
    void OnDisable() override { RereadCollider(); }

private:
    friend class ColliderIndex;
    friend class Physics;
    friend class SteppedWorld;

    struct Pose {
        Vec3 center{0.0f};  ///< of mass, world space
        Quat rotation = NoRotation;
    };

    /// What the body learns from its collider when it joins the world.
    struct Build {
        Collider* collider = nullptr;
        Vec3 massOffset{0.0f};  ///< m, from the object's origin to the centre of mass, body axes
        Vec3 boxOffset{0.0f};   ///< m, from the centre of mass to the box's centre, body axes
        Quat boxRotation = NoRotation;
        Vec3 boxHalfSize{0.0f};  ///< m
        Vec3 inertia{0.0f};      ///< kg·m²
    };

    void RereadCollider();
    void Join(Collider& collider);
    /// Moves body, collider and object, leaving the previous pose to blend from.
    void MoveTo(const Pose& pose);
    void ShowPose(const Pose& pose);
    void ShowBlendedPose(float blend);
    void SetSleeping(bool sleeping);

    std::optional<Build> _build;  ///< none until the body has joined the world
    Pose _pose;
    Pose _previousPose;
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
    Vec3 _force{0.0f};
    Vec3 _torque{0.0f};
    bool _sleeping = false;
    bool _disturbed = false;  ///< woken since the last step, so its time at rest starts again
};

}  // namespace Tervane
