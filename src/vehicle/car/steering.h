#pragma once

/// From the driver's steering to the angles of the front wheels. Angles are degrees, positive to the right.
namespace Tervane {

struct SteeringConditions {
    float maxSteerAngle = 0.0f;
    float speedKmh = 0.0f;
    float sideSpeed = 0.0f;  ///< m/s of the car to its right
    bool onTarmacRoad = false;
};

struct FrontWheelAngles {
    float left = 0.0f;
    float right = 0.0f;
};

/// The angle that a full input toward `steer`'s side gives. It narrows with speed, and opens again into a slide.
float SteeringLimit(float steer, const SteeringConditions& conditions);

/// The centre line's angle a step later, turning toward what `steer` (−1..1) asks for.
float TurnSteering(float angle, float steer, const SteeringConditions& conditions, float dt);

/// Turns the inner wheel farther than the outer, so that both roll round one point. Lengths are metres.
FrontWheelAngles AckermannAngles(float centerSteerDeg, float wheelBase, float trackWidth);

}  // namespace Tervane
