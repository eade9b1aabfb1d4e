/*
 * Passes each step on to all buttons; `Release` leaves a pending press, which the next frame still
 * shows once.
 */
#include "platform/input/input_device.h"

#include <algorithm>

namespace Tervane {

void InputDevice::BeginFrame() {
    for (ButtonControl& button : _buttons) button.BeginFrame();
}

void InputDevice::Release() {
    for (ButtonControl& button : _buttons) button.Set(false);
}

bool InputDevice::IsInUse() const { return std::ranges::any_of(_buttons, &ButtonControl::WasPressed); }

}  // namespace Tervane
