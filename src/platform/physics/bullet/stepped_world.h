#pragma once

#include <memory>
#include <vector>

#include "platform/physics/collider_index.h"
#include "platform/physics/touches.h"

namespace Tervane {

class Dynamics;

/// The little of the scene that one step has to solve: the awake bodies, and whatever they could touch in it.
///
/// Bodies and colliders keep their own state. For as long as one is needed, a pooled stand-in represents it in Bullet;
/// on an open road that is the car alone. `Physics` owns it. Main thread only.
class SteppedWorld {
public:
    SteppedWorld();
    ~SteppedWorld();

    void Step(const ColliderIndex& index, Touches& touches, float dt);

    /// The collider is going away.
    void Forget(const Collider& collider);

private:
    struct StandIn;

    /// Returns the number of sub-steps that keeps every body from passing through its neighbours.
    int Gather(const ColliderIndex& index, float dt);
    bool GatherAround(const Collider& moving, const ColliderIndex& index, float dt);
    void Admit(const Collider& collider);
    void EnterBody(StandIn& standIn, const RigidBody& body);
    void EnterStatic(StandIn& standIn, const Shape& shape);
    void DismissUnneeded();

    static void Load(StandIn& standIn, float dt);
    void SubStep(float dt, Touches& touches);
    static void Store(const StandIn& standIn);

    std::unique_ptr<Dynamics> _dynamics;
    std::vector<std::unique_ptr<StandIn>> _pool;  ///< those in use come first
    std::size_t _used = 0;
};

}  // namespace Tervane
