/// The input devices, and shortcuts to the ones in use. Main thread only.
///
/// It starts with a keyboard, a mouse and a touch screen. Any device may come or go between two calls, so the game asks
/// for the current one each time and is ready for null.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/service.h"
#include "platform/input/controllers.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointers.h"

namespace Tervane {

enum class DeviceChange { Added, Removed };

class Input : public Service<Input> {
public:
    using DeviceListener = std::function<void(const InputDevice&, DeviceChange)>;

    bool multiTouch = false;      ///< `Touches` is empty until this is switched on
    bool wantsTextInput = false;  ///< asks for typed text, and on a phone for the on-screen keyboard
    std::string clipboard;        ///< the host exchanges it with the system's on a copy or a paste

    Input();

    Keyboard* CurrentKeyboard() const { return Current<Keyboard>(); }
    Mouse* CurrentMouse() const { return Current<Mouse>(); }
    Touchscreen* CurrentTouchscreen() const { return Current<Touchscreen>(); }
    /// The one last used.
    Gamepad* CurrentGamepad() const { return Current<Gamepad>(); }
    Joystick* CurrentJoystick() const { return Current<Joystick>(); }

    // False or empty without such a device.
    bool IsHeld(Key key) const;
    bool WasPressed(Key key) const;
    bool WasPressed(PadButton button) const;
    std::span<const Touch> Touches() const;

    /// "Horizontal" (A, D, ←, →) or "Vertical" (S, W, ↓, ↑), eased over -1..1. Any other name gives 0.
    float GetAxis(std::string_view axisName) const;

    /// In the order they were added.
    std::span<const std::shared_ptr<InputDevice>> Devices() const { return _devices; }
    /// Whoever feeds the device shares it, so that feeding one the game has removed is harmless.
    void AddDevice(std::shared_ptr<InputDevice> device);
    template <class Device>
    Device& Connect() {
        const auto device = std::make_shared<Device>();
        AddDevice(device);
        return *device;
    }
    void RemoveDevice(const InputDevice& device);
    void OnDeviceChange(DeviceListener listener) { _listeners.push_back(std::move(listener)); }

    /// Lets go of every key, button and finger, as when the window loses the focus.
    void ReleaseAll();
    void BeginFrame(float unscaledDt);

private:
    template <class Device>
    Device* Current() const {
        for (InputDevice* device : _byLastUse) {
            if (auto* match = dynamic_cast<Device*>(device)) return match;
        }
        return nullptr;
    }
    void StopIdleGamepads();

    std::vector<std::shared_ptr<InputDevice>> _devices;
    std::vector<InputDevice*> _byLastUse;  ///< most recent first
    std::vector<DeviceListener> _listeners;
    Vec2 _axes{0.0f};
};

}  // namespace Tervane
