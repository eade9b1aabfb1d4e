#pragma once

#include <array>

#include "platform/core/maths.h"
#include "vehicle/car/driver_input.h"
#include "vehicle/rally_wheel.h"

namespace Tervane {

class RallyCarController;

/// A force at the centre of mass and a torque, in world axes.
struct Push {
    Vec3 force{0.0f};   ///< N
    Vec3 torque{0.0f};  ///< N·m
};

/// One fixed step of suspension, tyres, drivetrain and brakes, cut into sub-steps. It lives for that step.
///
/// Tyres and dampers are too stiff for the body's own step. So the sub-steps integrate a copy of the body's motion,
/// each feeling the one before, and the body is given only their average.
class ChassisStep {
public:
    /// `controls` are the driver's, after the countdown and the finish have had their say.
    ChassisStep(RallyCarController& car, const DriverInput& controls);

    Push Simulate(float dt);

private:
    using WheelLoads = std::array<float, 4>;  ///< N

    void InterpretPedals(const DriverInput& controls);
    Vec3 AerodynamicForce() const;

    /// Returns the wheel's load.
    float ComputeWheelSuspension(RallyWheel& wheel, float dtSub);
    void ComputeAntiRoll(std::size_t leftWheel, float stiffness, WheelLoads& loads);
    void ComputeWheelTire(RallyWheel& wheel, float normalLoad, float dtSub);
    void Brake(float dtSub);
    float FrontLockRelief() const;

    Vec3 VelocityAt(Vec3 point) const { return _velocity + cross(_spin, point - _centerOfMass); }
    void AccumulateForceAtPos(Vec3 force, Vec3 point);

    RallyCarController& _car;
    const WheelSet _wheels;
    const Vec3 _centerOfMass;  ///< m, world space
    const Vec3 _up;
    const bool _handbrake;
    float _drive = 0.0f;         ///< 0..1 of throttle
    float _serviceBrake = 0.0f;  ///< 0..1
    Vec3 _velocity;              ///< m/s
    Vec3 _spin;                  ///< rad/s
    Push _push;                  ///< of the sub-step in hand
};

}  // namespace Tervane
