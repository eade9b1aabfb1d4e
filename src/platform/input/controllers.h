/// Gamepads, whose layout is known, and generic joysticks, whose layout is not. Stick y is positive up. `Input` holds
/// them, shared with whoever feeds them; main thread only.
#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "platform/core/maths.h"
#include "platform/input/input_device.h"

namespace Tervane {

enum class PadButton {
    South,
    East,
    West,
    North,
    Select,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,  ///< follows the analogue value
    RightTrigger,
};

class Gamepad : public InputDevice {
public:
    Vec2 leftStick{0.0f};       ///< -1..1, with no dead zone
    Vec2 rightStick{0.0f};      ///< -1..1, with no dead zone
    float leftTrigger = 0.0f;   ///< 0..1
    float rightTrigger = 0.0f;  ///< 0..1

    Gamepad();

    bool IsHeld(PadButton button) const { return _buttons[static_cast<std::size_t>(button)].IsHeld(); }
    bool WasPressed(PadButton button) const { return _buttons[static_cast<std::size_t>(button)].WasPressed(); }
    Vec2 Dpad() const;
    /// Whether the left stick or the d-pad is pushed that way firmly enough to step through a menu.
    bool IsPushed(Vec2 direction) const;

    /// 0..1 each. The motors keep their speeds until told otherwise, or until another gamepad is used.
    void SetMotorSpeeds(float low, float high) { _motorSpeeds = {Clamp01(low), Clamp01(high)}; }
    /// (low, high)
    Vec2 MotorSpeeds() const { return _motorSpeeds; }

    void Set(PadButton button, bool down) { _buttons[static_cast<std::size_t>(button)].Set(down); }
    /// Down and up at once.
    void Tap(PadButton button);

    void BeginFrame() override;
    bool IsInUse() const override;

private:
    Vec2 _motorSpeeds{0.0f};
};

class Joystick : public InputDevice {
public:
    Vec2 stick{0.0f};                                ///< -1..1
    std::map<std::string, float, std::less<>> axes;  ///< the other axes by name, such as "accelerator"; 0..1

    explicit Joystick(int buttonCount = 1);

    std::optional<float> FindAxis(std::string_view axisName) const;
    /// The first button.
    bool IsTriggerHeld() const { return _buttons.front().IsHeld(); }

    /// A button it does not have is ignored.
    void Set(int button, bool down);

    bool IsInUse() const override;
};

}  // namespace Tervane
