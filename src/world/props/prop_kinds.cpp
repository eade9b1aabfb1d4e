/*
 * Turns a prop kind into a scene object: the model is instantiated and posed, then given a box
 * collider and, if the kind is loose, a sleeping rigid body. Sizes in a kind are unscaled. The
 * object's own scale enlarges the collider, and the footprint applies the same factor by hand.
 */
#include "world/props/prop_kinds.h"

#include "platform/assets/packaged_assets.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/instantiate.h"

namespace Tervane {
namespace {

constexpr float LooseLift = 0.02f;   ///< m; a loose prop must not start inside the ground
constexpr float FixedLift = -0.04f;  ///< m; a fixed one is dug in

void AddSleepingBody(SceneObject& prop, const LooseBody& loose) {
    RigidBody& body = prop.AddComponent<RigidBody>();
    body.mass = loose.mass;
    body.centerOfMass = Axis::Up * loose.centerOfMassY;
    body.linearDamping = loose.linearDamping;
    body.angularDamping = loose.angularDamping;
    body.interpolate = loose.bulky;
    body.Sleep();
}

}  // namespace

// For the traffic barrier this is half of sqrt(2.4² + 0.45²), about 1.22 m. A circle holds for any
// rotation, so callers need not pass one.
float FootprintRadius(const PropKind& kind) {
    return 0.5f * kind.scale * length(Vec2(kind.boxColliderSize.x, kind.boxColliderSize.z));
}

SceneObject* SpawnPropPrefab(SceneObject& parent, const PropKind& kind, Vec3 foot, Quat rotation) {
    const std::shared_ptr<const ObjectTemplate> model = LoadTemplate(kind.resourcePath);
    if (!model) return nullptr;

    SceneObject& prop = Instantiate(*model, &parent);
    prop.SetLocal({foot + Axis::Up * (kind.body ? LooseLift : FixedLift), rotation, Vec3(kind.scale)});
    BoxCollider& box = prop.AddComponent<BoxCollider>();
    box.size = kind.boxColliderSize;
    // Raised by half its height, so that the box's underside lies at the model's origin.
    box.center = Axis::Up * (box.size.y / 2.0f);
    if (kind.body) {
        if (kind.body->bulky) box.material = GetHayBalePhysicsMaterial();
        AddSleepingBody(prop, *kind.body);
    }
    return &prop;
}

const std::shared_ptr<const PhysicsMaterial>& GetHayBalePhysicsMaterial() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto _hayBalePhysMat = std::make_shared<const PhysicsMaterial>(PhysicsMaterial{
        .name = "HayBalePhysMat",
        .dynamicFriction = 0.65f,
        .staticFriction = 0.7f,
        .bounciness = 0.08f,
        .frictionCombine = PhysicsCombine::Average,
        .bounceCombine = PhysicsCombine::Minimum,
    });
    return _hayBalePhysMat;
}

}  // namespace Tervane
