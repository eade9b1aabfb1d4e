/*
 * Models one wheel on its strut: it finds the ground, works out suspension and tyre forces, and
 * keeps the wheel's spin. Initialize has to come first. SampleGround measures the ground for a
 * fixed step, and the sub-step methods work from that contact, with ComputeSuspensionStep moving a
 * predicted compression along with the chassis. The next SampleGround compares its measurement
 * with that prediction to learn how fast the ground itself rose. Forces are returned, not applied
 * to the body.
 */
#include "vehicle/rally_wheel.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr float MinRadius = 0.18f;           ///< m
constexpr float SphereLift = 0.28f;          ///< m above the mount at which the sphere cast starts
constexpr float RayLift = 0.45f;             ///< m above the mount at which the ray starts
constexpr float BuriedDistance = 0.001f;     ///< m; a sphere that gets no farther started inside something
constexpr float MinGroundAlignment = 0.28f;  ///< with the car's up; anything steeper is a wall

constexpr float DroopSpeed = 2.2f;         ///< m/s at which a wheel in the air extends
constexpr float MaxTerrainBumpVel = 6.0f;  ///< m/s
constexpr float BumpStopStrength = 0.35f;  ///< m of spring that a fully crushed stop is worth
constexpr float GroundTilt = 0.45f;        ///< how far the strut's force leans from the car's up to the ground's normal
constexpr float AirborneBumpDecay = 6.0f;  ///< 1/s
constexpr float GroundedBumpDecay = 9.0f;  ///< 1/s

constexpr float MinLoad = 1.0f;             ///< N
constexpr float TireForceHeight = 0.25f;    ///< radii above the ground at which the tyre pushes the body
constexpr float RollingTorqueShare = 0.4f;  ///< of the rolling resistance that the wheel's spin feels
constexpr float MinBrakeTorque = 0.1f;      ///< N·m
constexpr float MaxReverseSpin = 180.0f;    ///< rad/s
constexpr float MaxForwardSpin = 260.0f;    ///< rad/s
constexpr float BumpFromSpeed = 0.55f;      ///< m/s of compression below which it is no hit
constexpr float BumpSpan = 3.2f;            ///< m/s more for the hardest hit
constexpr float ProbeShare = 0.48f;         ///< of the wheel's radius, for the ground probe's sphere
constexpr float MinProbeRadius = 0.13f;     ///< m
constexpr float MaxProbeRadius = 0.17f;     ///< m

/// 0..1 for a suspension that compresses at this many m/s.
float BumpStrength(float compressionSpeed) { return Clamp01((compressionSpeed - BumpFromSpeed) / BumpSpan); }

Vec3 AlongGround(Vec3 axis, Vec3 groundNormal) {
    const Vec3 projected = ProjectOnPlane(axis, groundNormal);
    return Normalized(LengthSq(projected) < 1e-5f ? axis : projected);
}

}  // namespace

void RallyWheel::Initialize(SceneObject& carRoot, Vec3 hubRestLocalPos, float wheelRadius, bool front, bool right,
                            SceneObject* meshTransform, std::string_view stageSurface) {
    _carRoot = &carRoot;
    visualMesh = meshTransform;
    isFront = front;
    isRight = right;
    radius = std::max(wheelRadius, MinRadius);
    SetStageSurface(stageSurface);

    // The mount is where the hub sits at full compression, placed so that the target sag puts the
    // hub at its rest position: with 0.20 m of travel and 0.06 m of sag it lies 0.14 m above.
    _mountLocalPos = hubRestLocalPos + Axis::Up * (suspensionTravel - staticSagTarget);
    Object().SetLocal({.position = _mountLocalPos});
    _compression = _expectedCompressionNext = staticSagTarget;
    _terrainBumpVel = 0.0f;
    _surfaceProfile = RallySurfaceProfile::Get(RallySurfaceDetector::ParseStageSurface(_stageSurface), true);
}

// The ground hit and the surface keep their old values until the next SampleGround.
void RallyWheel::ResetState() {
    _grip = {.gripRatio = 1.0f};
    _angularVelocity = _normalLoad = _bumpImpulse = 0.0f;
    _compression = _expectedCompressionNext = staticSagTarget;
    _terrainBumpVel = _stepLocalVerticalOffset = 0.0f;
}

void RallyWheel::SampleGround(bool fallbackOffRoad, float dtFixed) {
    const bool wasGrounded = IsGrounded();
    _terrainBumpVel = 0.0f;
    if (const std::optional<Contact> contact = FindGround()) {
        _groundHit = contact->hit;
        // With 0.20 m of travel, a radius of 0.30 m and ground 0.44 m below the mount, the hub
        // hangs 0.14 m down and the compression is 0.06 m.
        _compression = Clamp(suspensionTravel - (contact->mountHeight - radius), 0.0f, suspensionTravel);
        _surfaceProfile = RallySurfaceDetector::Detect(_groundHit, _stageSurface, fallbackOffRoad);
        // A landing has no prediction made on the ground to compare with, and would read as a
        // violent bump.
        if (wasGrounded) {
            // What the chassis's own motion does not explain is the ground's doing: 10 mm in 20 ms
            // is 0.5 m/s.
            const float unexpected = (_compression - _expectedCompressionNext) / std::max(dtFixed, 0.0001f);
            _terrainBumpVel = Clamp(unexpected, -MaxTerrainBumpVel, MaxTerrainBumpVel);
        }
    } else {
        _groundHit = {};
        _compression = MoveTowards(_compression, 0.0f, DroopSpeed * dtFixed);
        _surfaceProfile = RallySurfaceProfile::Get(RallySurfaceDetector::ParseStageSurface(_stageSurface), false);
    }
    _stepLocalVerticalOffset = 0.0f;
    _expectedCompressionNext = _compression;
}

// Tries a sphere first, which rides over narrow gaps that a ray would fall into. The cast's length
// lets the sphere's bottom reach just as far as a fully extended tyre, and the mount's height is
// the distance less the lift plus the sphere's radius.
std::optional<RallyWheel::Contact> RallyWheel::FindGround() {
    Physics& physics = The<Physics>();
    const Vec3 up = CarUp();
    const Vec3 mount = MountWorldPos();
    const float reach = radius + suspensionTravel;
    const float sphere = Clamp(ProbeShare * radius, MinProbeRadius, MaxProbeRadius);

    const CastHit* hit = NearestDrivable(
        physics.SphereCast(mount + up * SphereLift, sphere, -up, reach + SphereLift - sphere, _hitBuffer));
    if (!hit) return std::nullopt;
    // Copied now, because the second cast reuses the buffer that `hit` points into.
    const Contact bySphere{*hit, hit->distance - SphereLift + sphere};
    // A sphere that starts inside something has no useful distance, so a ray from higher up tries
    // again; the sphere's answer stands if the ray finds nothing.
    if (hit->distance > BuriedDistance) return bySphere;

    hit = NearestDrivable(physics.Raycast(mount + up * RayLift, -up, reach + RayLift, _hitBuffer));
    return hit ? Contact{*hit, hit->distance - RayLift} : bySphere;
}

const CastHit* RallyWheel::NearestDrivable(std::span<const CastHit> hits) const {
    const CastHit* nearest = nullptr;
    for (const CastHit& hit : hits) {
        if (IsValidDrivableHit(hit) && (!nearest || hit.distance < nearest->distance)) nearest = &hit;
    }
    return nearest;
}

// Slope is measured against the car's up and not the world's, so a car on a steep bank keeps its
// ground. The names are looked for on the direct parent, not on objects further up.
bool RallyWheel::IsValidDrivableHit(const CastHit& hit) const {
    const SceneObject& object = hit.collider->Object();
    if (hit.collider->AttachedBody() || object.IsWithin(*_carRoot)) return false;
    if (dot(hit.normal, CarUp()) < MinGroundAlignment) return false;
    const SceneObject* parent = object.Parent();
    return !parent || (parent->name != "GeneratedProps" && parent->name != "NatureColliders");
}

RallyWheel::SuspensionForce RallyWheel::ComputeSuspensionStep(float dtSub, float chassisVertVelAtMount) {
    if (!IsGrounded()) {
        _groundedSuspensionForce = 0.0f;
        _expectedCompressionNext = _compression;
        _bumpImpulse = MoveTowards(_bumpImpulse, 0.0f, AirborneBumpDecay * dtSub);
        return {.point = MountWorldPos()};
    }
    // Upward chassis speed extends the strut: 0.5 m/s for 5 ms takes 2.5 mm off the compression.
    _stepLocalVerticalOffset -= dtSub * chassisVertVelAtMount;
    _expectedCompressionNext = Clamp(_compression + _stepLocalVerticalOffset, 0.0f, suspensionTravel);

    const float compressionSpeed = _terrainBumpVel - chassisVertVelAtMount;
    _bumpImpulse = std::max(MoveTowards(_bumpImpulse, 0.0f, GroundedBumpDecay * dtSub), BumpStrength(compressionSpeed));

    const Vec3 up = CarUp();
    const float damping = compressionSpeed * (compressionSpeed >= 0.0f ? bumpDamper : reboundDamper);
    // The strut can push but not pull, so strong rebound damping cannot suck the car to the
    // ground.
    const float push = std::max(0.0f, SpringForce(_expectedCompressionNext) + damping);
    _groundedSuspensionForce = push * Clamp(dot(up, _groundHit.normal), 0.3f, 1.0f);
    const Vec3 direction = Normalized(Slerp(up, _groundHit.normal, GroundTilt));
    return {_groundedSuspensionForce, direction * _groundedSuspensionForce, MountWorldPos()};
}

// Beyond `bumpStopRatio` of the travel the stop adds to the spring as the square of its crush:
// half crushed it is worth 0.35 * 0.25 = 0.0875 m more. A ratio of 1 switches the stop off without
// dividing by zero, as the compression is limited to the travel.
float RallyWheel::SpringForce(float compression) const {
    const float used = compression / std::max(suspensionTravel, 0.0001f);
    const float crush = used > bumpStopRatio ? (used - bumpStopRatio) / (1.0f - bumpStopRatio) : 0.0f;
    return springRate * (compression + BumpStopStrength * Square(crush));
}

RallyWheel::TireForce RallyWheel::ComputeTireStep(Vec3 patchVelWorld, float normalLoadN) {
    _normalLoad = std::max(0.0f, normalLoadN);
    if (_normalLoad <= MinLoad || !IsGrounded()) {
        _grip = {};
        return {.point = ContactWorldPos()};
    }
    const Quat steered = _carRoot->Rotation() * AngleAxis(_steerAngle, Axis::Up);
    // Both axes are laid in the ground's plane, so the tyre adds nothing to the suspension's
    // support.
    const Vec3 heading = AlongGround(steered * Axis::Forward, _groundHit.normal);
    const Vec3 side = AlongGround(steered * Axis::Right, _groundHit.normal);
    const TirePatch patch{dot(heading, patchVelWorld), dot(side, patchVelWorld), _angularVelocity * radius,
                          _normalLoad};

    _grip = ComputeTireGrip(patch, _surfaceProfile);
    const TireDrag drag = ComputeTireDrag(patch, _surfaceProfile);
    // The force acts a quarter radius above the contact, which shortens its lever for rolling the
    // body. The wheel's spin feels the opposite of the longitudinal force and of 40% of the
    // rolling drag, but none of the plowing.
    return {.force = side * (_grip.lateralForce + drag.plowingSideways) +
                     heading * (_grip.longitudinalForce + drag.rolling + drag.plowingForward),
            .point = _groundHit.point + CarUp() * (TireForceHeight * radius),
            .reactionTorque = -(_grip.longitudinalForce + RollingTorqueShare * drag.rolling) * radius};
}

void RallyWheel::ApplyBrakeAndAdvanceSpin(float brakeTorqueNm, float dtSub) {
    if (brakeTorqueNm > MinBrakeTorque) {
        // MoveTowards ends at zero, so a brake can stop the wheel but not turn it the other way.
        _angularVelocity = MoveTowards(_angularVelocity, 0.0f, brakeTorqueNm / wheelInertia * dtSub);
    }
    _angularVelocity = Clamp(_angularVelocity, -MaxReverseSpin, MaxForwardSpin);
    _wheelSpinDeg = std::fmod(_wheelSpinDeg + _angularVelocity * dtSub * RadToDeg, 360.0f);
}

void RallyWheel::UpdateVisualTransform() {
    if (!visualMesh || !_carRoot) return;
    visualMesh->SetPose(MountWorldPos() - CarUp() * (suspensionTravel - _compression),
                        _carRoot->Rotation() * Euler(_wheelSpinDeg, _steerAngle, 0.0f));
}

float RallyWheel::CompressionNorm() const {
    return suspensionTravel > 0.0001f ? Clamp01(_compression / suspensionTravel) : 0.0f;
}

Vec3 RallyWheel::MountWorldPos() const {
    return _carRoot ? _carRoot->World().TransformPoint(_mountLocalPos) : Object().Position();
}

// In the air this is the lowest point that the tyre could reach at full droop.
Vec3 RallyWheel::ContactWorldPos() const {
    return IsGrounded() ? _groundHit.point : MountWorldPos() - CarUp() * (suspensionTravel + radius);
}

Vec3 RallyWheel::CarUp() const { return _carRoot ? _carRoot->Up() : Axis::Up; }

}  // namespace Tervane
