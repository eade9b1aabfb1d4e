#pragma once

#include <span>

#include "platform/core/maths.h"

namespace Tervane {

class Collider;

struct ContactPoint {
    Vec3 point{0.0f};   ///< m, world space
    Vec3 normal{0.0f};  ///< from the other collider toward the listener's body
};

/// One step's contact between a body and another collider, as the body sees it. Valid only during the callback.
struct Collision {
    const Collider& collider;  ///< the other one; its AttachedBody() is null for static geometry
    Vec3 impulse;              ///< N·s given to the body in this step
    Vec3 relativeVelocity;     ///< m/s, the other's minus the body's, before the step
    std::span<const ContactPoint> contacts;
};

/// A component that also derives from this hears of the collisions of the RigidBody on its object, after each step.
class CollisionListener {
public:
    /// The first step of a contact.
    virtual void OnCollisionEnter(const Collision& collision) = 0;
    /// Every later step while it lasts.
    virtual void OnCollisionStay(const Collision& collision) = 0;

protected:
    ~CollisionListener() = default;
};

}  // namespace Tervane
