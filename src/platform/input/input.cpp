/*
 * Keeps the devices, decides which one of each kind is current, and eases keys into two axes.
 * `_devices` owns them in the order they were added, while `_byLastUse` holds plain pointers to
 * the same ones, so both must change together. `BeginFrame` updates the devices first, because the
 * order of use, the rumble and the axes all follow from their new state.
 */
#include "platform/input/input.h"

namespace Tervane {
namespace {

constexpr float AxisRate = 3.0f;  ///< units a second, toward the key and back to rest

float EaseAxis(float value, bool negative, bool positive, float dt) {
    const float target = static_cast<float>(positive - negative);
    const bool reversing = value * target < 0.0f;
    return MoveTowards(reversing ? 0.0f : value, target, AxisRate * dt);
}

}  // namespace

Input::Input() {
    Connect<Keyboard>();
    Connect<Mouse>();
    Connect<Touchscreen>();
}

bool Input::IsHeld(Key key) const {
    const Keyboard* keyboard = CurrentKeyboard();
    return keyboard && keyboard->IsHeld(key);
}

bool Input::WasPressed(Key key) const {
    const Keyboard* keyboard = CurrentKeyboard();
    return keyboard && keyboard->WasPressed(key);
}

bool Input::WasPressed(PadButton button) const {
    const Gamepad* gamepad = CurrentGamepad();
    return gamepad && gamepad->WasPressed(button);
}

std::span<const Touch> Input::Touches() const {
    const Touchscreen* screen = CurrentTouchscreen();
    return screen && multiTouch ? screen->Touches() : std::span<const Touch>();
}

float Input::GetAxis(std::string_view axisName) const {
    if (axisName == "Horizontal") return _axes.x;
    return axisName == "Vertical" ? _axes.y : 0.0f;
}

void Input::AddDevice(std::shared_ptr<InputDevice> device) {
    const auto sharesName = [&](const auto& other) { return other->name == device->name; };
    // The test runs again after each renaming: a second "Gamepad" becomes "Gamepad1", a third
    // "Gamepad2".
    for (int number = 1; std::ranges::any_of(_devices, sharesName); ++number) {
        device->name = device->layout + std::to_string(number);
    }
    _devices.push_back(device);
    // A new device counts as the last used, so it is current at once.
    _byLastUse.insert(_byLastUse.begin(), device.get());
    for (const DeviceListener& listener : _listeners) listener(*device, DeviceChange::Added);
}

void Input::RemoveDevice(const InputDevice& device) {
    const auto entry = std::ranges::find(_devices, &device, &std::shared_ptr<InputDevice>::get);
    if (entry == _devices.end()) return;
    // This copy keeps the device alive for the listeners, even if the list held the last share.
    // `device` may refer to that same object.
    const std::shared_ptr<InputDevice> removed = *entry;
    _devices.erase(entry);
    std::erase(_byLastUse, &device);
    for (const DeviceListener& listener : _listeners) listener(*removed, DeviceChange::Removed);
}

void Input::ReleaseAll() {
    for (const auto& device : _devices) device->Release();
}

void Input::BeginFrame(float unscaledDt) {
    for (const auto& device : _devices) device->BeginFrame();
    // Devices in use move to the front. Among themselves they keep their order, so two busy gamepads do not take turns.
    for (auto front = _byLastUse.begin(), device = front; device != _byLastUse.end(); ++device) {
        // With B and D in use, A B C D becomes B A C D and then B D A C. `front` is where the next
        // busy device goes.
        if ((*device)->IsInUse()) std::rotate(front++, device, device + 1);
    }
    StopIdleGamepads();

    const auto either = [this](Key letter, Key arrow) { return IsHeld(letter) || IsHeld(arrow); };
    _axes.x = EaseAxis(_axes.x, either(Key::A, Key::Left), either(Key::D, Key::Right), unscaledDt);
    _axes.y = EaseAxis(_axes.y, either(Key::S, Key::Down), either(Key::W, Key::Up), unscaledDt);
}

void Input::StopIdleGamepads() {
    // The game only ever speaks to the current gamepad, so it could not stop one that was put down while rumbling.
    const Gamepad* current = CurrentGamepad();
    for (const auto& device : _devices) {
        auto* gamepad = dynamic_cast<Gamepad*>(device.get());
        // This happens on every frame, so a speed set on any other gamepad lasts until the next
        // `BeginFrame` at most.
        if (gamepad && gamepad != current) gamepad->SetMotorSpeeds(0.0f, 0.0f);
    }
}

}  // namespace Tervane
