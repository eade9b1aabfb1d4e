#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/maths.h"
#include "platform/core/service.h"

namespace Tervane {

class Collider;
class RigidBody;

/// Where a cast met a collider.
struct CastHit {
    const Collider* collider = nullptr;  ///< good for as long as that collider's object lives
    Vec3 point{0.0f};                    ///< m, on the collider
    Vec3 normal{0.0f};                   ///< out of the collider
    float distance = 0.0f;               ///< m travelled along the cast
};

/// The world of colliders and rigid bodies: it answers queries, and the engine steps it.
///
/// Queries are analytic and see every enabled collider. A step sees only the moving bodies and what they could touch,
/// so its cost does not grow with the scene, and it allocates nothing. Main thread only.
class Physics : public Service<Physics> {
public:
    static constexpr Vec3 Gravity{0.0f, -9.81f, 0.0f};  ///< m/s²

    Physics();
    ~Physics();

    /// Sweeps a sphere along a unit direction. Fills `buffer` with the first hit on each collider, in no particular
    /// order, and returns the filled part. A sphere that starts in contact reports distance 0.
    std::span<CastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                  std::span<CastHit> buffer);

    /// The same for a ray, which does not see a collider that it starts inside.
    std::span<CastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::span<CastHit> buffer);

    /// The ray's nearest hit.
    std::optional<CastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance);

    std::vector<const Collider*> OverlapSphere(Vec3 center, float radius);

    /// Before a frame's first fixed step: interpolated bodies go back to their true pose.
    void ShowTruePoses();
    /// After the components' fixed updates: moves the bodies, then tells the collision listeners.
    void Step(float dt);
    /// After a frame's fixed steps; `blend` is the part of a step that the clock has left over, 0..1.
    void ShowBlendedPoses(float blend);

private:
    friend class Collider;
    friend class RigidBody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void NoteSleepChange();

    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Tervane
