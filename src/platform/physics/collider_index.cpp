/*
 * Keeps the enabled colliders in one flat list and sorts them, on demand, into the groups that a
 * region search walks. Add and Remove edit the list and raise a flag; Refresh then reads new
 * colliders, lets a box join its body, and rebuilds the groups that changed. The trees hold slots
 * in the flat list, not pointers, so after a change they are out of date until the next Refresh.
 */
#include "platform/physics/collider_index.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

void ColliderIndex::Add(Collider& collider) {
    collider._slot = _colliders.size();
    _colliders.push_back(&collider);
    _collidersChanged = true;
}

// Fills the gap with the last collider, so removal takes constant time but changes the order. The
// moved collider must learn its new slot; removing the last one just assigns it to itself.
void ColliderIndex::Remove(Collider& collider) {
    _colliders[collider._slot] = _colliders.back();
    _colliders.back()->_slot = collider._slot;
    _colliders.pop_back();
    _collidersChanged = true;

    // The build points back at this collider, so it must go with it. The body then has no build
    // until a box joins again.
    if (collider._body) collider._body->_build.reset();
    collider._body = nullptr;
    collider._isRead = false;
}

void ColliderIndex::Refresh() {
    if (_collidersChanged) SortColliders();
    // A rebuilt carried list makes the awake list and sleeper tree stale too, even if no body
    // changed its sleep.
    if (_collidersChanged || _bodiesChanged) SortBodies();
    _collidersChanged = _bodiesChanged = false;
}

void ColliderIndex::Read(Collider& collider) {
    // The shape has to be stored first, because Join takes the box from it.
    collider._shape = collider.MakeWorldShape();
    collider._isRead = true;
    RigidBody* body = collider.Object().GetComponentInParent<RigidBody>();
    // A body carries the first box found at or below it. Other colliders there stay static, as
    // does that box while the body is not running.
    if (body && body->IsRunning() && body->Object().GetComponentInChildren<BoxCollider>() == &collider) {
        collider._body = body;
        body->Join(collider);
    }
}

void ColliderIndex::SortColliders() {
    _items.clear();
    _carried.clear();
    for (Collider* collider : _colliders) {
        if (!collider->_isRead) Read(*collider);
        if (collider->_body) {
            _carried.push_back(collider);
        } else {
            AddItem(*collider);
        }
    }
    _statics.Build(_items);

    // Bodies wake and fall asleep in the middle of a run, which must not allocate.
    _awake.reserve(_carried.size());
    _items.reserve(_carried.size());
    _sleepers.Reserve(_carried.size());
}

// Works from the carried list alone, so a body that wakes or sleeps does not cause the static tree
// to be rebuilt.
void ColliderIndex::SortBodies() {
    _items.clear();
    _awake.clear();
    for (Collider* collider : _carried) {
        if (collider->_body->IsSleeping()) {
            AddItem(*collider);
        } else {
            _awake.push_back(collider);
        }
    }
    _sleepers.Build(_items);
}

void ColliderIndex::AddItem(const Collider& collider) {
    _items.push_back({collider.WorldBounds(), static_cast<std::uint32_t>(collider._slot)});
}

}  // namespace Tervane
