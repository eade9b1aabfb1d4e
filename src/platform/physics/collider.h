#pragma once

#include <memory>
#include <string_view>

#include "platform/core/bounds.h"
#include "platform/core/maths.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/shapes.h"
#include "platform/scene/component.h"

namespace Tervane {

struct Mesh;
struct TerrainData;
class RigidBody;

/// A solid shape on a scene object, in that object's space and grown by its scale.
///
/// The physics world reads a collider's fields and pose once, at the first step or query after it was enabled. So add
/// it, then fill it in and place its object in any order. From then on it is fixed, unless a RigidBody on its object
/// or above carries it; disable and enable it to have it read again. Main thread only.
class Collider : public Component {
public:
    std::shared_ptr<const PhysicsMaterial> material;  ///< may be null

    /// "BoxCollider", "CapsuleCollider", "MeshCollider" or "TerrainCollider".
    virtual std::string_view KindName() const = 0;

    // As the world last read them, so good for any collider that a query or a collision reports.

    /// The body that carries this collider; null for static geometry.
    RigidBody* AttachedBody() const { return _body; }
    const Shape& WorldShape() const { return _shape; }
    Bounds WorldBounds() const { return BoundsOf(_shape); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ColliderIndex;
    friend class RigidBody;

    /// From the fields and the object's pose as they are now.
    virtual Shape MakeWorldShape() const = 0;

    Shape _shape;
    RigidBody* _body = nullptr;
    bool _isRead = false;
    std::size_t _slot = 0;  ///< its place in the world's index while enabled
};

class BoxCollider final : public Collider {
public:
    Vec3 center{0.0f};  ///< object space
    Vec3 size{1.0f};    ///< along the object's axes, before its scale

    std::string_view KindName() const override { return "BoxCollider"; }

private:
    Shape MakeWorldShape() const override;
};

/// Upright along its object's y axis. Always static.
class CapsuleCollider final : public Collider {
public:
    Vec3 center{0.0f};    ///< object space
    float radius = 0.5f;  ///< before the object's scale
    float height = 2.0f;  ///< from tip to tip, before the object's scale

    std::string_view KindName() const override { return "CapsuleCollider"; }

private:
    Shape MakeWorldShape() const override;
};

/// A mesh's triangles, solid from the side they face. Always static.
class MeshCollider final : public Collider {
public:
    std::shared_ptr<const Mesh> mesh;

    std::string_view KindName() const override { return "MeshCollider"; }

private:
    Shape MakeWorldShape() const override;
};

/// A height field with its lowest corner at the object's position; rotation and scale are ignored. Always static.
class TerrainCollider final : public Collider {
public:
    std::shared_ptr<const TerrainData> terrainData;

    std::string_view KindName() const override { return "TerrainCollider"; }

private:
    Shape MakeWorldShape() const override;
};

}  // namespace Tervane
