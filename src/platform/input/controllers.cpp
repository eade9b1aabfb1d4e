/*
 * Turns the raw state of gamepads and joysticks into buttons, directions and a sign of use.
 * Sticks, triggers and axes are public fields that the feeder writes; buttons go through `Set`.
 * `BeginFrame` derives the trigger buttons from their analogue values before the base class makes
 * all buttons visible, or they would show a frame late.
 */
#include "platform/input/controllers.h"

namespace Tervane {
namespace {

constexpr float PressPoint = 0.5f;  ///< a trigger counts as a pressed button from here
constexpr float UsePoint = 0.3f;    ///< a stick this far out is being held, not just drifting

/// In the order of `PadButton`.
constexpr const char* PadButtonNames[] = {
    "buttonSouth",    "buttonEast",      "buttonWest",   "buttonNorth",   "select",  "start",
    "leftStickPress", "rightStickPress", "leftShoulder", "rightShoulder", "dpad/up", "dpad/down",
    "dpad/left",      "dpad/right",      "leftTrigger",  "rightTrigger",
};

}  // namespace

Gamepad::Gamepad() : InputDevice("Gamepad") {
    // A `PadButton` is an unchecked index into `_buttons`, so each enumerator needs its name at
    // the same place.
    for (const char* button : PadButtonNames) _buttons.emplace_back(button);
}

Vec2 Gamepad::Dpad() const {
    using enum PadButton;
    return {IsHeld(DpadRight) - IsHeld(DpadLeft), IsHeld(DpadUp) - IsHeld(DpadDown)};
}

bool Gamepad::IsPushed(Vec2 direction) const {
    constexpr float StickThreshold = 0.55f;
    constexpr float DpadThreshold = 0.5f;
    // The dot product expects a direction of length 1. A stick at (0.6, 0.6) counts as pushed both
    // right and up.
    return dot(leftStick, direction) > StickThreshold || dot(Dpad(), direction) > DpadThreshold;
}

void Gamepad::Tap(PadButton button) {
    // The press stays pending after the release, so the next frame shows it as held once.
    Set(button, true);
    Set(button, false);
}

void Gamepad::BeginFrame() {
    Set(PadButton::LeftTrigger, leftTrigger >= PressPoint);
    Set(PadButton::RightTrigger, rightTrigger >= PressPoint);
    InputDevice::BeginFrame();
}

bool Gamepad::IsInUse() const {
    return InputDevice::IsInUse() ||
           std::max({length(leftStick), length(rightStick), leftTrigger, rightTrigger}) > UsePoint;
}

Joystick::Joystick(int buttonCount) : InputDevice("Joystick") {
    _buttons.emplace_back("trigger");
    // Three buttons are "trigger", "button2" and "button3", at indices 0 to 2. Even a count of 0
    // leaves the trigger, which `IsTriggerHeld` relies on.
    for (int number = 2; number <= buttonCount; ++number) _buttons.emplace_back("button" + std::to_string(number));
}

std::optional<float> Joystick::FindAxis(std::string_view axisName) const {
    const auto axis = axes.find(axisName);
    return axis == axes.end() ? std::nullopt : std::optional(axis->second);
}

void Joystick::Set(int button, bool down) {
    if (button >= 0 && button < std::ssize(_buttons)) _buttons[button].Set(down);
}

bool Joystick::IsInUse() const { return InputDevice::IsInUse() || length(stick) > UsePoint; }

}  // namespace Tervane
