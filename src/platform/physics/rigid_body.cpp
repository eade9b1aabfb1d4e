/*
 * Holds a body's motion and keeps body, collider shape and scene object in line. The pose is that
 * of the centre of mass, and the build stores the fixed offsets from there to the object's origin
 * and to the box. Join makes the build when the index reads the collider; until then the getters
 * answer from the object itself. Afterwards MoveTo updates all three, while ShowPose moves the
 * object alone, so a blended picture never feeds back into the simulation.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

// With half sizes the usual twelfth of the mass becomes a third: mass 3 and half size (1, 2, 3)
// give (13, 10, 5).
Vec3 SolidBoxInertia(float mass, Vec3 halfSize) {
    const Vec3 squared = halfSize * halfSize;
    return Vec3(squared.y + squared.z, squared.x + squared.z, squared.x + squared.y) * (mass / 3.0f);
}

}  // namespace

void RigidBody::SetVelocity(Vec3 velocity) {
    _velocity = velocity;
    WakeUp();
}

void RigidBody::SetAngularVelocity(Vec3 angularVelocity) {
    _angularVelocity = angularVelocity;
    WakeUp();
}

Vec3 RigidBody::Position() const {
    // The offset is in body axes, so it is turned into world axes before it is taken off the
    // centre.
    return _build ? _pose.center - _pose.rotation * _build->massOffset : Object().Position();
}

Quat RigidBody::Rotation() const { return _build ? _pose.rotation : Object().Rotation(); }

Vec3 RigidBody::WorldCenterOfMass() const {
    return _build ? _pose.center : Object().World().TransformPoint(centerOfMass.value_or(Vec3(0.0f)));
}

void RigidBody::Teleport(Vec3 position, Quat rotation) {
    if (_build) MoveTo({position + rotation * _build->massOffset, rotation});
    Object().SetPose(position, rotation);
    // MoveTo has just kept the old pose as the previous one; overwriting it stops a blend from
    // sweeping across the jump.
    _previousPose = _pose;
    _velocity = _angularVelocity = _force = _torque = {};
    WakeUp();
}

void RigidBody::AddForce(Vec3 force) {
    _force += force;
    WakeUp();
}

void RigidBody::AddTorque(Vec3 torque) {
    _torque += torque;
    WakeUp();
}

void RigidBody::Sleep() { SetSleeping(true); }

void RigidBody::WakeUp() {
    SetSleeping(false);
    // Set even if the body was already awake, so that each push restarts its time at rest.
    _disturbed = true;
}

void RigidBody::SetSleeping(bool sleeping) {
    // Leaving early when nothing changes spares the index a needless rebuild of its sleeper tree.
    if (sleeping == _sleeping) return;
    _sleeping = sleeping;
    The<Physics>().NoteSleepChange();
    if (!sleeping) return;
    _velocity = _angularVelocity = {};
    _previousPose = _pose;
    // Blending skips sleepers, so the object must be left at its true pose now or it would stay at
    // a blended one.
    if (_build) ShowPose(_pose);
}

void RigidBody::RereadCollider() {
    _build.reset();
    Collider* collider = Object().GetComponentInChildren<BoxCollider>();
    // A collider that is not running is not in the index; enabling it later adds it anyway.
    if (!collider || !collider->IsRunning()) return;
    // Leaving and entering the index marks the collider unread, so the next refresh makes its
    // shape and its body link anew.
    collider->OnDisable();
    collider->OnEnable();
}

void RigidBody::Join(Collider& collider) {
    // Needs a box shape, which the index ensures by letting nothing but a BoxCollider join.
    const OrientedBox& box = std::get<OrientedBox>(collider.WorldShape());
    const Transform& world = Object().World();
    const Quat toBody = glm::conjugate(world.rotation);
    const Vec3 massOffset = centerOfMass ? world.scale * *centerOfMass : toBody * (box.center - world.position);
    // Must come before the build, whose box offset is measured from this centre. Equal poses leave
    // nothing to blend.
    _previousPose = _pose = {world.position + world.rotation * massOffset, world.rotation};
    _build = Build{.collider = &collider,
                   .massOffset = massOffset,
                   .boxOffset = toBody * (box.center - _pose.center),
                   .boxRotation = toBody * box.rotation,
                   .boxHalfSize = box.halfSize,
                   .inertia = inertiaTensor.value_or(SolidBoxInertia(mass, box.halfSize))};
}

void RigidBody::MoveTo(const Pose& pose) {
    _previousPose = _pose;
    _pose = pose;
    // Writes the shape directly from the stored offsets, so a moving body needs no new read of its
    // collider. The build must exist.
    _build->collider->_shape = OrientedBox{pose.center + pose.rotation * _build->boxOffset,
                                           pose.rotation * _build->boxRotation, _build->boxHalfSize};
    ShowPose(pose);
}

void RigidBody::ShowPose(const Pose& pose) {
    Object().SetPose(pose.center - pose.rotation * _build->massOffset, pose.rotation);
}

void RigidBody::ShowBlendedPose(float blend) {
    ShowPose({Lerp(_previousPose.center, _pose.center, blend), Slerp(_previousPose.rotation, _pose.rotation, blend)});
}

}  // namespace Tervane
