#pragma once

#include <memory>
#include <string_view>

#include "platform/physics/physics_material.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

/// How a prop behaves once something knocks it over. Until then it sleeps.
struct LooseBody {
    float mass;            ///< kg
    float centerOfMassY;   ///< m above its foot
    float linearDamping;   ///< 1/s
    float angularDamping;  ///< 1/s
    bool bulky;            ///< lands dully like straw, and is big enough for its motion to need smoothing
};

/// A packaged model, and the collider and body that go with it.
struct PropKind {
    std::string_view resourcePath;
    Vec3 boxColliderSize;  ///< before scaling; the box stands on the model's origin
    float scale = 1.0f;
    const LooseBody* body = nullptr;  ///< null for a fixed prop
};

namespace PropKinds {
inline constexpr LooseBody ConeBody{6.0f, 0.14f, 0.4f, 2.0f, false};
inline constexpr LooseBody BarrierBody{26.0f, 0.32f * 1.05f, 1.5f, 2.4f, true};
inline constexpr LooseBody BaleBody{45.0f, 0.32f * 0.85f, 1.25f, 2.2f, true};

inline constexpr PropKind RallyCone{"Props/RallyCone", {0.42f, 0.78f, 0.42f}, 1.0f, &ConeBody};
inline constexpr PropKind TrafficBarrier{"Props/TrafficBarrier", {2.4f, 1.05f, 0.45f}, 1.0f, &BarrierBody};
inline constexpr PropKind HayBale{"Props/HayBale", {1.55f, 0.85f, 0.95f}, 1.0f, &BaleBody};
inline constexpr PropKind DisplayTent{"Props/DisplayTent", {1.9f, 0.95f, 0.98f}, 2.5f};
inline constexpr PropKind YellowBarrier{"Props/YellowBarrier", {1.68f, 1.02f, 0.25f}};
inline constexpr PropKind MetalBarrier{"Props/MetalBarrier", {1.68f, 1.02f, 0.25f}};
inline constexpr PropKind ConcreteBarrier{"Props/ConcreteBarrier", {0.55f, 1.0f, 2.02f}};
}  // namespace PropKinds

/// m from the middle of a prop's collider to its farthest corner, on the level: the circle that holds its footprint.
float FootprintRadius(const PropKind& kind);

/// Stands a prop on the ground at `foot`, in its parent's space. Null when the model is missing.
SceneObject* SpawnPropPrefab(SceneObject& parent, const PropKind& kind, Vec3 foot, Quat rotation);

/// Shared by every bale and traffic barrier.
const std::shared_ptr<const PhysicsMaterial>& GetHayBalePhysicsMaterial();

}  // namespace Tervane
