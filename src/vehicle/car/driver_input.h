#pragma once

#include <string_view>

namespace Tervane {

/// What the driver asks of the car.
struct DriverInput {
    float steer = 0.0f;     ///< −1..1, positive to the right
    float throttle = 0.0f;  ///< 0..1
    float brake = 0.0f;     ///< 0..1
    bool handbrake = false;
};

struct DriverReading {
    DriverInput input;
    std::string_view deviceName;  ///< the gamepad or joystick that was read, or empty; good for this frame
};

/// This frame's input. For steering and for the pedals, a gamepad or joystick in use comes before the touch buttons,
/// and those before the keyboard. `touch` is what the touch buttons hold.
DriverReading ReadInputs(const DriverInput& touch);

/// The steering that a stick position gives: a dead zone, then a curve that is gentle near the middle.
float StickCurve(float stickX);

/// Its inverse: the stick position that gives that steering.
float StickFor(float steer);

}  // namespace Tervane
