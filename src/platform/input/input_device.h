/// What every input device has: a name, a description and a list of buttons. Main thread only.
///
/// The host (or a test) reports changes at any moment between frames. They show from the next frame on, and a press
/// that was released again in the meantime is still seen, as held for that one frame.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace Tervane {

class ButtonControl {
public:
    std::string name;

    explicit ButtonControl(std::string name) : name(std::move(name)) {}

    bool IsHeld() const { return _held; }
    /// It went down in this frame.
    bool WasPressed() const { return _pressed; }

    void Set(bool down) {
        _pressPending |= down && !_down;
        _down = down;
    }
    void BeginFrame() {
        _pressed = _pressPending;
        _held = _down || _pressPending;
        _pressPending = false;
    }

private:
    bool _down = false;
    bool _pressPending = false;
    bool _held = false;
    bool _pressed = false;
};

struct DeviceDescription {
    std::string interfaceName;
    std::string deviceClass;
    std::string manufacturer;
    std::string product;
};

class InputDevice {
public:
    std::string name;  ///< the layout's name, numbered by `Input` when that is taken
    const std::string layout;
    DeviceDescription description;

    virtual ~InputDevice() = default;

    /// The product, or else the name.
    const std::string& DisplayName() const { return description.product.empty() ? name : description.product; }
    std::span<const ButtonControl> Buttons() const { return _buttons; }
    /// Such as "/Keyboard/space".
    std::string PathOf(const ButtonControl& button) const { return "/" + name + "/" + button.name; }

    /// Makes what was reported since the last frame visible.
    virtual void BeginFrame();
    /// Lets go of everything, as when the window loses the focus.
    virtual void Release();
    /// Whether the player is touching it in this frame.
    virtual bool IsInUse() const;

protected:
    explicit InputDevice(const std::string& layout) : name(layout), layout(layout) { description.deviceClass = layout; }

    std::vector<ButtonControl> _buttons;
};

}  // namespace Tervane
