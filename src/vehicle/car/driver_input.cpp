/*
 * Merges gamepad or joystick, touch buttons and keyboard into one reading per call. The controller
 * is read first, and a later source fills in only what it left at rest. Steering and pedals fall
 * back separately, so a pad can steer while the keys drive.
 */
#include "vehicle/car/driver_input.h"

#include "platform/input/input.h"

namespace Tervane {
namespace {

constexpr float StickDeadZone = 0.08f;
constexpr float StickExponent = 1.25f;
constexpr float TriggerDeadZone = 0.03f;
constexpr float Untouched = 0.01f;  ///< up to which a control gives way to the next

// Not rescaled past the dead zone: 0.03 gives 0, 0.04 gives 0.04.
float Pedal(float trigger) { return trigger > TriggerDeadZone ? std::min(trigger, 1.0f) : 0.0f; }

DriverReading ReadController(const Input& input) {
    if (const Gamepad* pad = input.CurrentGamepad()) {
        const bool handbrake =
            pad->IsHeld(PadButton::South) || pad->IsHeld(PadButton::East) || pad->IsHeld(PadButton::RightShoulder);
        return {{StickCurve(pad->leftStick.x), Pedal(pad->rightTrigger), Pedal(pad->leftTrigger), handbrake},
                pad->DisplayName()};
    }
    if (const Joystick* stick = input.CurrentJoystick()) {
        const auto pedal = [&](std::string_view name, std::string_view otherName) {
            // The second name is tried only if the first axis does not exist, not when it reads
            // zero.
            return Pedal(stick->FindAxis(name).value_or(stick->FindAxis(otherName).value_or(0.0f)));
        };
        return {{StickCurve(stick->stick.x), pedal("rightTrigger", "accelerator"), pedal("leftTrigger", "brake"),
                 stick->IsTriggerHeld()},
                stick->DisplayName()};
    }
    return {};
}

}  // namespace

DriverReading ReadInputs(const DriverInput& touch) {
    const Input& input = The<Input>();
    DriverReading reading = ReadController(input);
    DriverInput& driver = reading.input;

    if (std::abs(driver.steer) <= Untouched) {
        driver.steer = std::abs(touch.steer) > Untouched ? touch.steer : input.GetAxis("Horizontal");
    }
    // Exact zero is a sound test because `Pedal` returns it throughout the dead zone. One pressed
    // pedal keeps both with the controller.
    if (driver.throttle == 0.0f && driver.brake == 0.0f) {
        const float touchPedals = touch.throttle - touch.brake;
        const float pedals = std::abs(touchPedals) > Untouched ? touchPedals : input.GetAxis("Vertical");
        driver.throttle = std::max(0.0f, pedals);
        driver.brake = std::max(0.0f, -pedals);
    }
    // Not a fallback like the rest: any source can pull it.
    driver.handbrake = driver.handbrake || touch.handbrake || input.IsHeld(Key::Space);
    return reading;
}

float StickCurve(float stickX) {
    // A stick at 0.54 is halfway from dead zone to stop, and 0.5 to the power 1.25 steers about
    // 0.42.
    return Sign(stickX) * std::pow(InverseLerp(StickDeadZone, 1.0f, std::abs(stickX)), StickExponent);
}

float StickFor(float steer) {
    return Sign(steer) * Lerp(StickDeadZone, 1.0f, std::pow(std::abs(steer), 1.0f / StickExponent));
}

}  // namespace Tervane
