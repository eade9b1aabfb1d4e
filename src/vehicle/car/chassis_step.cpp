/*
 * Works out the mean force and torque on the car's body over one physics step, by splitting it
 * into shorter sub-steps. The constructor copies the body's motion and turns the pedals into drive
 * and brake, which then hold for the whole step. Simulate advances the copied velocity and spin
 * and leaves the body itself alone, but the wheels and drivetrain do move on. Forces gather in one
 * shared push, which is cleared at the start of each sub-step.
 */
#include "vehicle/car/chassis_step.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

// An axle's right wheel follows its left one in the list, so 0 pairs with 1, and 2 with 3.
constexpr std::size_t FrontLeft = 0;
constexpr std::size_t RearLeft = 2;

constexpr float AirDrag = 0.42f;          ///< N per (m/s)²
constexpr float RoadDrag = 8.0f;          ///< N per m/s
constexpr float OffRoadDrag = 28.0f;      ///< N per m/s
constexpr float TarmacDownforce = 1.55f;  ///< N per (m/s)²
constexpr float LooseDownforce = 1.05f;

constexpr float RollingSpeed = 0.8f;      ///< m/s below which the throttle overrules the brake
constexpr float StandstillSpeed = 0.55f;  ///< m/s
constexpr float StandstillBrake = 0.7f;   ///< enough to hold the idling engine in first gear
constexpr float FrontBrakeShare = 0.58f;
constexpr float RearBrakeShare = 0.42f;
constexpr float LiftedWheelAntiRoll = 0.25f;  ///< share of the bar's force with one wheel in the air

// The front brakes ease off between two slip ratios, so that a car that brakes hard still steers.
constexpr float MinReliefKmh = 12.0f;
constexpr float LockingSlip = -0.32f;
constexpr float LockedSlip = -0.75f;
constexpr float LockedBrakeShare = 0.28f;

/// Turns a torque into the angular acceleration that it gives the body, both in world axes.
glm::mat3 ComputeWorldInverseInertia(const RigidBody& body) {
    const Vec3 inertia = body.inertiaTensor.value_or(Vec3(0.0f));
    glm::mat3 inBodyAxes(0.0f);
    // An axis with next to no inertia, or a body without a tensor, gets 0 instead of a division by
    // zero, so torque does not turn the working spin about it.
    for (int axis = 0; axis < 3; ++axis) inBodyAxes[axis][axis] = inertia[axis] > 0.001f ? 1.0f / inertia[axis] : 0.0f;
    const glm::mat3 toWorld = glm::mat3_cast(body.Rotation());
    return toWorld * inBodyAxes * glm::transpose(toWorld);
}

}  // namespace

ChassisStep::ChassisStep(RallyCarController& car, const DriverInput& controls)
    : _car(car),
      _wheels(car.Wheels()),
      _centerOfMass(car.Body()->WorldCenterOfMass()),
      _up(car.Object().Up()),
      _handbrake(controls.handbrake),
      _velocity(car.Body()->Velocity()),
      _spin(car.Body()->AngularVelocity()) {
    InterpretPedals(controls);
}

void ChassisStep::InterpretPedals(const DriverInput& controls) {
    // Returns early, so neither the swap of pedals in reverse nor the standstill brake applies
    // here. Finish braking cuts the drive even if the controls are locked too.
    if (_car.finishBraking || _car.controlsLocked) {
        _drive = _car.finishBraking ? 0.0f : _car.GetDebugInputState().throttle;
        _serviceBrake = controls.brake;
        return;
    }
    // In reverse the pedals swap roles: the brake pedal drives and the throttle brakes.
    if (_car.drivetrain.CurrentGear() == RallyDrivetrain::Reverse) {
        _drive = controls.brake;
        _serviceBrake = controls.throttle;
    } else {
        const bool rolling = dot(_velocity, _car.Object().Forward()) > RollingSpeed;
        const bool brakeAlone = controls.brake > 0.05f && controls.throttle < 0.05f;
        _drive = controls.throttle;
        // At 0.5 m/s with both pedals down the brake is dropped and the car can pull away; at 5
        // m/s both act.
        _serviceBrake = rolling || brakeAlone ? controls.brake : 0.0f;
    }
    if (length(_velocity) < StandstillSpeed && controls.throttle < 0.04f && controls.brake < 0.04f) {
        _serviceBrake = std::max(_serviceBrake, StandstillBrake);
    }
}

Push ChassisStep::Simulate(float dt) {
    const RigidBody& body = *_car.Body();
    // At least one sub-step, since the count is divided by. A dt of 0.02 s with 4 gives 0.005 s
    // each.
    const int subSteps = std::max(1, _car.physicsSubSteps);
    const float dtSub = dt / static_cast<float>(subSteps);
    const Vec3 aerodynamicForce = AerodynamicForce();
    const glm::mat3 inverseInertia = ComputeWorldInverseInertia(body);

    Push sum;
    for (int subStep = 0; subStep < subSteps; ++subStep) {
        _push = {.force = aerodynamicForce};
        WheelLoads loads;
        // The order matters: anti-roll needs the compression of both wheels of an axle and shifts
        // the loads that the tyres then use. Brake comes last because it advances the wheels'
        // spin, after the tyres and drivetrain have acted.
        for (std::size_t i = 0; i < loads.size(); ++i) loads[i] = ComputeWheelSuspension(*_wheels[i], dtSub);
        ComputeAntiRoll(FrontLeft, _car.frontAntiRollStiffness, loads);
        ComputeAntiRoll(RearLeft, _car.rearAntiRollStiffness, loads);
        for (std::size_t i = 0; i < loads.size(); ++i) ComputeWheelTire(*_wheels[i], loads[i], dtSub);
        _car.drivetrain.StepSub(_drive, _handbrake, _car.controlsLocked, _wheels, dtSub);
        Brake(dtSub);

        sum.force += _push.force;
        sum.torque += _push.torque;
        // Gravity speeds up the working velocity but is left out of the returned push.
        _velocity += dtSub * (_push.force / body.mass + Physics::Gravity);
        _spin += dtSub * (inverseInertia * _push.torque);
    }
    // The mean over the whole step gives the same impulse as the parts: 1000 N and then 3000 N for
    // half a step each equal 2000 N throughout.
    return {sum.force / static_cast<float>(subSteps), sum.torque / static_cast<float>(subSteps)};
}

Vec3 ChassisStep::AerodynamicForce() const {
    const float speed = length(_velocity);
    const float drag = AirDrag * speed + (_car.IsOffRoad() ? OffRoadDrag : RoadDrag);
    const float downforce = _car.IsOnTarmacRoad() ? TarmacDownforce : LooseDownforce;
    // At 30 m/s on a tarmac road, drag is (0.42 * 30 + 8) * 30 = 618 N and downforce 1.55 * 900 =
    // 1395 N.
    return -_velocity * drag - _up * (downforce * Square(speed));
}

float ChassisStep::ComputeWheelSuspension(RallyWheel& wheel, float dtSub) {
    const auto strut = wheel.ComputeSuspensionStep(dtSub, dot(VelocityAt(wheel.MountWorldPos()), _up));
    AccumulateForceAtPos(strut.force, strut.point);
    return strut.load;
}

void ChassisStep::ComputeAntiRoll(std::size_t leftWheel, float stiffness, WheelLoads& loads) {
    const RallyWheel& left = *_wheels[leftWheel];
    const RallyWheel& right = *_wheels[leftWheel + 1];
    const float share = left.IsGrounded() && right.IsGrounded() ? 1.0f : LiftedWheelAntiRoll;
    // Positive when the left side is squeezed more, which pushes the body up there and down on the
    // right. A difference of 0.03 at stiffness 10000 gives 300 N, or 75 N on the grounded wheel
    // alone if the other is lifted.
    const float twist = (left.Compression() - right.Compression()) * stiffness * share;

    const auto lift = [&](std::size_t index, float force) {
        if (!_wheels[index]->IsGrounded()) return;
        AccumulateForceAtPos(_up * force, _wheels[index]->MountWorldPos());
        loads[index] = std::max(0.0f, loads[index] + force);
    };
    lift(leftWheel, twist);
    lift(leftWheel + 1, -twist);
}

void ChassisStep::ComputeWheelTire(RallyWheel& wheel, float normalLoad, float dtSub) {
    const auto tire = wheel.ComputeTireStep(VelocityAt(wheel.ContactWorldPos()), normalLoad);
    AccumulateForceAtPos(tire.force, tire.point);
    wheel.AddSpinImpulse(tire.reactionTorque * dtSub);
}

void ChassisStep::Brake(float dtSub) {
    const float torque = _serviceBrake * _car.maxBrakeTorque;
    const float front = FrontBrakeShare * torque * FrontLockRelief();
    // The handbrake replaces the rear share of the service brake and does not add to it.
    const float rear = _handbrake ? _car.handbrakeTorque : RearBrakeShare * torque;
    for (RallyWheel* wheel : _wheels) wheel->ApplyBrakeAndAdvanceSpin(wheel->isFront ? front : rear, dtSub);
}

float ChassisStep::FrontLockRelief() const {
    if (_car.SpeedKmh() <= MinReliefKmh || _car.controlsLocked || _serviceBrake <= 0.1f) return 1.0f;
    // The lower slip is that of the front wheel nearer to locking, and it eases both. Halfway
    // between the limits, at -0.535, the share is 0.64.
    const float slip = std::min(_car.wheelFL->SlipRatio(), _car.wheelFR->SlipRatio());
    return Lerp(1.0f, LockedBrakeShare, InverseLerp(LockingSlip, LockedSlip, slip));
}

void ChassisStep::AccumulateForceAtPos(Vec3 force, Vec3 point) {
    _push.force += force;
    // The arm runs from the centre of mass as it stood when the step began.
    _push.torque += cross(point - _centerOfMass, force);
}

}  // namespace Tervane
