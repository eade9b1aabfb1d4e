/*
 * Adds invisible physics shapes as child objects: an upright capsule for a trunk and a turned box
 * for a rock, both with one shared material. `ComputePrefabRootBounds` supplies bounds in the
 * root's space, the kind of box that `SpawnRockCollider` expects at scale 1.
 */
#include "world/nature/nature_colliders.h"

#include "platform/physics/collider.h"

namespace Tervane {

const std::shared_ptr<const PhysicsMaterial>& GetNatureColliderMaterial() {
    // Created on the first call and then shared, so a change to it would affect all these
    // colliders.
    static const auto _natureColliderMat = std::make_shared<const PhysicsMaterial>(PhysicsMaterial{
        .name = "NatureStaticSkid",
        .dynamicFriction = 0.04f,
        .staticFriction = 0.04f,
        .bounciness = 0.0f,
        .frictionCombine = PhysicsCombine::Minimum,
        .bounceCombine = PhysicsCombine::Minimum,
    });
    return _natureColliderMat;
}

void SpawnTreeTrunkCollider(SceneObject& parent, Vec3 pos, float scale, float baseRadius) {
    constexpr float Height = 5.4f;   // m at scale 1
    constexpr float CenterY = 2.5f;  // m at scale 1; the rounded lower end is buried

    CapsuleCollider& trunk = parent.CreateChild("TreeTrunk", {.position = pos}).AddComponent<CapsuleCollider>();
    trunk.material = GetNatureColliderMaterial();
    trunk.radius = scale * baseRadius;
    trunk.height = Height * scale;
    trunk.center = Axis::Up * (CenterY * scale);
}

void SpawnRockCollider(SceneObject& parent, Vec3 pos, Quat rot, float scale, const Bounds& localBounds) {
    constexpr float SolidShare = 0.88f;
    constexpr Vec3 MinSize{0.7f, 0.6f, 0.7f};

    BoxCollider& rock = parent.CreateChild("RockCol", {pos, rot}).AddComponent<BoxCollider>();
    rock.material = GetNatureColliderMaterial();
    // The child object gets no scale of its own, so the scale is multiplied into centre and size
    // here.
    rock.center = localBounds.Center() * scale;
    // The minimum applies before scaling. At scale 2, a rock 0.5 m wide gives 0.44, is raised to
    // 0.7 and ends at 1.4 m; one 1 m wide ends at 1.76 m.
    rock.size = glm::max(MinSize, localBounds.Size() * SolidShare) * scale;
}

Bounds ComputePrefabRootBounds(const ObjectTemplate* model, const Bounds& fallback) {
    if (!model) return fallback;
    Bounds bounds;
    for (const ObjectTemplate::Part& part : model->Parts()) {
        // Each part is brought into the root's space first, as boxes from different parts can't be
        // joined otherwise.
        bounds.Include(part.node->mesh->bounds.Transformed(part.toRoot));
    }
    return bounds.IsEmpty() ? fallback : bounds;
}

}  // namespace Tervane
