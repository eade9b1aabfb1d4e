/*
 * Answers casts and overlaps, steps the bodies and switches the poses that interpolated bodies
 * show. All queries go through one path: refresh the index, take the colliders near the sweep's
 * bounds, then test each exact shape. A frame is meant to call ShowTruePoses, then Step any number
 * of times, then ShowBlendedPoses. Each of these refreshes the index first, since colliders may
 * have come or gone in between.
 */
#include "platform/physics/physics.h"

#include "platform/physics/bullet/stepped_world.h"
#include "platform/physics/collider_index.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sweep.h"
#include "platform/physics/touches.h"

namespace Tervane {

struct Physics::State {
    ColliderIndex index;
    SteppedWorld stepped;
    Touches touches;

    // Visits each collider that is hit once, with its first hit. The sweep knows shapes but not
    // colliders, so the collider is filled in here.
    template <class Visitor>
    void ForEachHit(const Sweep& sweep, Visitor visit) {
        index.Refresh();
        index.ForEachNear(sweep.GetBounds(), [&](const Collider& collider) {
            std::optional<CastHit> hit = sweep.Against(collider.WorldShape());
            if (!hit) return;
            hit->collider = &collider;
            visit(*hit);
        });
    }
};

Physics::Physics() : _state(std::make_unique<State>()) {}

Physics::~Physics() = default;

std::span<CastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       std::span<CastHit> buffer) {
    std::size_t count = 0;
    _state->ForEachHit({origin, direction, radius, maxDistance}, [&](const CastHit& hit) {
        // Hits beyond the buffer's size are dropped. They come in index order, so the ones kept
        // need not be the nearest.
        if (count < buffer.size()) buffer[count++] = hit;
    });
    return buffer.first(count);
}

std::span<CastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::span<CastHit> buffer) {
    return SphereCast(origin, 0.0f, direction, maxDistance, buffer);
}

std::optional<CastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    std::optional<CastHit> nearest;
    _state->ForEachHit({origin, direction, 0.0f, maxDistance}, [&](const CastHit& hit) {
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<const Collider*> Physics::OverlapSphere(Vec3 center, float radius) {
    std::vector<const Collider*> colliders;
    // A sweep of length 0 reports what the sphere touches at its start, so the direction is an
    // arbitrary unit vector. With radius 0 it acts as a ray and misses a box or capsule that holds
    // the point.
    _state->ForEachHit({center, Axis::Up, radius, 0.0f},
                       [&](const CastHit& hit) { colliders.push_back(hit.collider); });
    return colliders;
}

void Physics::ShowTruePoses() {
    _state->index.Refresh();
    // Sleeping bodies can be left out, because falling asleep already put their objects at the
    // true pose.
    for (const Collider* collider : _state->index.Awake()) {
        RigidBody& body = *collider->AttachedBody();
        if (body.interpolate) body.ShowPose(body._pose);
    }
}

void Physics::Step(float dt) {
    _state->index.Refresh();
    _state->stepped.Step(_state->index, _state->touches, dt);
    // Listeners run after the step is complete, so what they change cannot disturb the bodies
    // halfway through it.
    _state->touches.TellListeners();
}

void Physics::ShowBlendedPoses(float blend) {
    _state->index.Refresh();
    for (const Collider* collider : _state->index.Awake()) {
        RigidBody& body = *collider->AttachedBody();
        if (body.interpolate) body.ShowBlendedPose(blend);
    }
}

void Physics::Add(Collider& collider) { _state->index.Add(collider); }

void Physics::Remove(Collider& collider) {
    // The collider's link to its body is still in place during these two calls; the index clears
    // it last.
    _state->stepped.Forget(collider);
    _state->touches.Forget(collider);
    _state->index.Remove(collider);
}

void Physics::NoteSleepChange() { _state->index.NoteSleepChange(); }

}  // namespace Tervane
