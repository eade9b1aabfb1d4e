#pragma once

#include <span>
#include <vector>

#include "platform/physics/bounds_tree.h"
#include "platform/physics/collider.h"

namespace Tervane {

/// Every enabled collider, searchable by region.
///
/// Static colliders are in one tree, those of sleeping bodies in another, and the few of awake bodies in a list.
/// Changes are only noted, and taken in together by Refresh: a stage adds its colliders by the thousand, and then none.
/// `Physics` owns it. Main thread only.
class ColliderIndex {
public:
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void NoteSleepChange() { _bodiesChanged = true; }

    /// Call before reading the index.
    void Refresh();

    std::span<Collider* const> Awake() const { return _awake; }

    /// Calls `visit(collider)` for each collider whose bounds overlap the region.
    template <class Visitor>
    void ForEachNear(const Bounds& region, Visitor visit) const {
        const auto visitSlot = [&](std::uint32_t slot) { visit(*_colliders[slot]); };
        _statics.ForEachOverlap(region, visitSlot);
        _sleepers.ForEachOverlap(region, visitSlot);
        for (Collider* collider : _awake) {
            if (collider->WorldBounds().Overlaps(region)) visit(*collider);
        }
    }

private:
    static void Read(Collider& collider);
    void SortColliders();
    void SortBodies();
    void AddItem(const Collider& collider);

    std::vector<Collider*> _colliders;
    std::vector<Collider*> _carried;  ///< by a body, asleep or awake
    std::vector<Collider*> _awake;
    BoundsTree _statics;
    BoundsTree _sleepers;
    std::vector<BoundsTree::Item> _items;  ///< scratch for building the trees
    bool _collidersChanged = false;
    bool _bodiesChanged = false;
};

}  // namespace Tervane
