#include "platform/physics/bullet/stepped_world.h"

#include <optional>
#include <variant>

#include "platform/physics/bullet/dynamics.h"
#include "platform/physics/rigid_body.h"

namespace Tervane {
namespace {

constexpr std::size_t UsualMostStandIns = 48;
constexpr float NeighbourMargin = 0.1f;  ///< m beyond a body's path within which a collider takes part
constexpr float SafeTravel = 0.16f;      ///< m in one sub-step that still meets a fence post or a cone
constexpr int MaxSubSteps = 4;
constexpr float TouchingGap = 0.01f;   ///< m
constexpr float RestingSpeed = 0.15f;  ///< m/s; a body that stays below this and the next falls asleep
constexpr float RestingSpin = 0.25f;   ///< rad/s

/// A box around everything that a body's box can reach in one step.
OrientedBox ReachOf(const Collider& collider, float dt) {
    const RigidBody& body = *collider.AttachedBody();
    OrientedBox box = std::get<OrientedBox>(collider.WorldShape());
    // Moving the box by half the travel and growing it by the same half covers both ends of the
    // path. At 20 m/s and a step of 0.02 s, the travel is 0.4 m and each half 0.2 m.
    const Vec3 halfTravel = body.Velocity() * (0.5f * dt);
    const float swing = length(body.AngularVelocity()) * dt * length(box.halfSize);
    box.center += halfTravel;
    // The travel is in world axes and the half size in the box's own, hence the inverse rotation.
    box.halfSize += glm::abs(glm::conjugate(box.rotation) * halfTravel) + swing + NeighbourMargin;
    return box;
}

void NoteContacts(const btPersistentManifold& manifold, Touches& touches) {
    const Collider& a = ColliderOf(*manifold.getBody0());
    const Collider& b = ColliderOf(*manifold.getBody1());
    for (int index = 0; index < manifold.getNumContacts(); ++index) {
        const btManifoldPoint& contact = manifold.getContactPoint(index);
        const float impulse = contact.getAppliedImpulse();
        // Bullet also keeps points that are still apart. One counts as a touch if the gap is at
        // most `TouchingGap`, or if the solver pushed there.
        if (contact.getDistance() > TouchingGap && impulse <= 0.0f) continue;
        const Vec3 point = FromBullet(contact.getPositionWorldOnB());
        const Vec3 normal = FromBullet(contact.m_normalWorldOnB);
        if (a.AttachedBody()) touches.Add(a, b, {point, normal}, impulse);
        // Bullet's normal points from B towards A, so it is flipped for B: each body gets the
        // normal that points towards itself.
        if (b.AttachedBody()) touches.Add(b, a, {point, -normal}, impulse);
    }
}

}  // namespace

struct SteppedWorld::StandIn {
    const Collider* collider = nullptr;
    bool needed = false;
    std::variant<std::monostate, btBoxShape, btCapsuleShape, TriangleMeshShape> shape;
    std::optional<btCompoundShape> offsetShape;  ///< holds a body's box off its centre of mass
    std::optional<btRigidBody> body;
    std::optional<btCollisionObject> fixture;
};

SteppedWorld::SteppedWorld() : _dynamics(std::make_unique<Dynamics>()), _pool(UsualMostStandIns) {
    for (auto& standIn : _pool) standIn = std::make_unique<StandIn>();
}

SteppedWorld::~SteppedWorld() {
    // The pool is destroyed before `_dynamics`, so Bullet has to let go of every object first.
    for (auto& standIn : _pool) standIn->needed = false;
    DismissUnneeded();
}

void SteppedWorld::Step(const ColliderIndex& index, Touches& touches, float dt) {
    const int subSteps = Gather(index, dt);
    // Taken only after Gather, which may grow the pool and change `_used`.
    const auto standIns = std::span(_pool).first(_used);
    for (const auto& standIn : standIns) {
        if (standIn->body) Load(*standIn, dt);
    }
    for (int subStep = 0; subStep < subSteps; ++subStep) SubStep(dt / static_cast<float>(subSteps), touches);
    for (const auto& standIn : standIns) {
        if (standIn->body) Store(*standIn);
    }
}

void SteppedWorld::Forget(const Collider& collider) {
    for (const auto& standIn : std::span(_pool).first(_used)) standIn->needed = standIn->collider != &collider;
    DismissUnneeded();
}

int SteppedWorld::Gather(const ColliderIndex& index, float dt) {
    for (const auto& standIn : std::span(_pool).first(_used)) standIn->needed = false;

    float fastest = 0.0f;
    for (const Collider* collider : index.Awake()) {
        Admit(*collider);
        const bool hasNeighbours = GatherAround(*collider, index, dt);
        if (hasNeighbours) fastest = std::max(fastest, length(collider->AttachedBody()->Velocity()));
    }
    DismissUnneeded();
    // At 20 m/s and a step of 0.02 s, 0.4 m / 0.16 m = 2.5 gives 3 sub-steps. Bodies with nothing
    // near them are not counted, so speed in the open costs no extra ones. Past 0.64 m of travel
    // the upper limit holds, and each sub-step covers more than `SafeTravel`.
    return Clamp(CeilToInt(fastest * dt / SafeTravel), 1, MaxSubSteps);
}

bool SteppedWorld::GatherAround(const Collider& moving, const ColliderIndex& index, float dt) {
    const OrientedBox reach = ReachOf(moving, dt);
    const bool isAwake = !moving.AttachedBody()->IsSleeping();
    bool found = false;
    index.ForEachNear(reach.GetBounds(), [&](const Collider& other) {
        const RigidBody* otherBody = other.AttachedBody();
        // A sleeper gathers only colliders without a body, which also ends the recursion below
        // after one level.
        if (&other == &moving || (otherBody && !isAwake) || !MayTouch(reach, other.WorldShape())) return;
        found = true;
        Admit(other);
        // A sleeper that is about to be hit needs the ground it stands on.
        if (otherBody && otherBody->IsSleeping()) GatherAround(other, index, dt);
    });
    return found;
}

void SteppedWorld::Admit(const Collider& collider) {
    for (const auto& standIn : std::span(_pool).first(_used)) {
        if (standIn->collider != &collider) continue;
        standIn->needed = true;
        return;
    }
    if (_used == _pool.size()) _pool.push_back(std::make_unique<StandIn>());
    StandIn& standIn = *_pool[_used++];
    standIn.collider = &collider;
    standIn.needed = true;
    if (collider.AttachedBody()) {
        EnterBody(standIn, *collider.AttachedBody());
    } else {
        EnterStatic(standIn, collider.WorldShape());
    }
}

void SteppedWorld::EnterBody(StandIn& standIn, const RigidBody& body) {
    const RigidBody::Build& build = *body._build;
    // Bullet takes a body's origin for its centre of mass, so the box goes into a compound that
    // can hold it off that point.
    btCompoundShape& shape = standIn.offsetShape.emplace(/*enableDynamicAabbTree=*/false);
    shape.addChildShape(ToBullet(build.boxOffset, build.boxRotation),
                        &standIn.shape.emplace<btBoxShape>(ToBullet(build.boxHalfSize)));

    btRigidBody& solid = standIn.body.emplace(body.mass, nullptr, &shape, ToBullet(build.inertia));
    solid.setUserPointer(const_cast<Collider*>(standIn.collider));
    solid.setCenterOfMassTransform(ToBullet(body._pose.center, body._pose.rotation));
    // Bullet calls the contact callback that Dynamics installs only if one object of the pair has
    // this flag. Fixtures can do without it, as they meet nothing but bodies.
    solid.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    solid.setFlags(0);  // no gyroscopic force, which spins light props up without bound
    solid.setSleepingThresholds(RestingSpeed, RestingSpin);
    _dynamics->addRigidBody(&solid);
}

void SteppedWorld::EnterStatic(StandIn& standIn, const Shape& shape) {
    btCollisionObject& fixture = standIn.fixture.emplace();
    if (const auto* box = std::get_if<OrientedBox>(&shape)) {
        fixture.setCollisionShape(&standIn.shape.emplace<btBoxShape>(ToBullet(box->halfSize)));
        fixture.setWorldTransform(ToBullet(box->center, box->rotation));
    } else if (const auto* capsule = std::get_if<Capsule>(&shape)) {
        // Bullet wants the whole length between the centres of the caps, hence twice `halfSpine`.
        fixture.setCollisionShape(&standIn.shape.emplace<btCapsuleShape>(capsule->radius, 2.0f * capsule->halfSpine));
        fixture.setWorldTransform(ToBullet(capsule->center, capsule->rotation));
    } else {
        fixture.setCollisionShape(&standIn.shape.emplace<TriangleMeshShape>(*std::get<SharedTriangles>(shape)));
    }
    fixture.setUserPointer(const_cast<Collider*>(standIn.collider));
    // Bullet skips a pair in which neither object is active, so a sleeper resting on a fixture
    // costs no contact work.
    fixture.setActivationState(ISLAND_SLEEPING);
    _dynamics->addCollisionObject(&fixture);
}

void SteppedWorld::DismissUnneeded() {
    for (std::size_t slot = _used; slot-- > 0;) {
        StandIn& standIn = *_pool[slot];
        if (standIn.needed) continue;
        // Must come before the resets, while the object that Bullet points to still exists. The
        // shapes stay until the slot is used again.
        _dynamics->removeCollisionObject(standIn.body ? &*standIn.body : &*standIn.fixture);
        standIn.body.reset();
        standIn.fixture.reset();
        std::swap(_pool[slot], _pool[--_used]);
    }
}

void SteppedWorld::Load(StandIn& standIn, float dt) {
    const RigidBody& body = *standIn.collider->AttachedBody();
    btRigidBody& solid = *standIn.body;
    // Damped here, since Bullet's own damping cannot exceed 1.
    solid.setLinearVelocity(ToBullet(body._velocity * std::max(0.0f, 1.0f - body.linearDamping * dt)));
    // The factor stops at zero: with a damping of 60 and a step of 0.02 s it would be -0.2 and
    // reverse the spin.
    solid.setAngularVelocity(ToBullet(body._angularVelocity * std::max(0.0f, 1.0f - body.angularDamping * dt)));
    solid.setCenterOfMassTransform(ToBullet(body._pose.center, body._pose.rotation));
    if (body._sleeping) {
        solid.setActivationState(ISLAND_SLEEPING);
    } else if (body._disturbed) {
        solid.activate();
    }
}

void SteppedWorld::SubStep(float dt, Touches& touches) {
    for (const auto& standIn : std::span(_pool).first(_used)) {
        if (!standIn->body) continue;
        const RigidBody& body = *standIn->collider->AttachedBody();
        // Bullet clears the forces at the end of stepSimulation, so they are applied again for
        // each sub-step.
        standIn->body->applyCentralForce(ToBullet(body._force));
        standIn->body->applyTorque(ToBullet(body._torque));
    }
    // With 0, Bullet advances by exactly `dt` at once, instead of in fixed ticks with a remainder
    // carried over.
    _dynamics->stepSimulation(dt, /*maxSubSteps=*/0);

    btDispatcher& dispatcher = *_dynamics->getDispatcher();
    // Read after each sub-step, so that a touch that is over before the step ends is still noted.
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
        NoteContacts(*dispatcher.getManifoldByIndexInternal(index), touches);
    }
}

void SteppedWorld::Store(const StandIn& standIn) {
    RigidBody& body = *standIn.collider->AttachedBody();
    const btRigidBody& solid = *standIn.body;
    body.MoveTo({FromBullet(solid.getCenterOfMassPosition()), FromBullet(solid.getOrientation())});
    body._velocity = FromBullet(solid.getLinearVelocity());
    body._angularVelocity = ClampLength(FromBullet(solid.getAngularVelocity()), body.maxAngularVelocity);
    // Forces and torques last for one step; whoever wants a steady push has to apply it again
    // before the next.
    body._force = body._torque = {};
    body._disturbed = false;
    body.SetSleeping(!solid.isActive());
}

}  // namespace Tervane
