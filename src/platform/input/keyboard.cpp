/*
 * Turns reported keys and typed text into button states and one ordered list of keystrokes.
 * Reports gather in `_pending`, which BeginFrame swaps into the readable list, so a keystroke is
 * listed for one frame.
 */
#include "platform/input/keyboard.h"

#include <SDL_keyboard.h>

#include "platform/core/text.h"

namespace Tervane {
namespace {

std::string KeyName(int usage) {
    const std::string name = ReplaceAll(ToLower(SDL_GetScancodeName(static_cast<SDL_Scancode>(usage))), " ", "");
    // SDL returns an empty string for a scancode it has no name for, so usage 0 becomes "key0".
    return name.empty() ? "key" + std::to_string(usage) : name;
}

}  // namespace

Keyboard::Keyboard() : InputDevice("Keyboard") {
    for (int usage = 0; usage < static_cast<int>(Key::Count); ++usage) _buttons.emplace_back(KeyName(usage));
}

void Keyboard::Set(Key key, bool down) {
    if (key <= Key::None || key >= Key::Count) return;
    _buttons[static_cast<std::size_t>(key)].Set(down);
    if (key == Key::LeftShift || key == Key::RightShift) _shift = down;
    if (key == Key::LeftControl || key == Key::RightControl) _control = down;
    // Comes after the modifiers are updated, so pressing shift is itself recorded with `shift`
    // set.
    if (down) _pending.push_back({.key = key, .shift = _shift, .control = _control});
}

void Keyboard::Tap(Key key) {
    Set(key, true);
    Set(key, false);
}

void Keyboard::Type(std::string_view text) { _pending.push_back({.text = RepairUtf8(text)}); }

void Keyboard::BeginFrame() {
    InputDevice::BeginFrame();
    _keystrokes.swap(_pending);
    _pending.clear();
}

void Keyboard::Release() {
    InputDevice::Release();
    _shift = _control = false;
}

}  // namespace Tervane
