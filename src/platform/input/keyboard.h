/// The keyboard: key states for playing, and an ordered list of keystrokes for editing text. `Input` holds it, shared
/// with whoever feeds it; main thread only.
#pragma once

#include <string_view>

#include "platform/input/input_device.h"
#include "platform/input/key.h"

namespace Tervane {

/// A key going down or repeating, or else a piece of typed text.
struct Keystroke {
    Key key = Key::None;
    bool shift = false;
    bool control = false;
    std::string text;  ///< UTF-8
};

class Keyboard : public InputDevice {
public:
    Keyboard();

    bool IsHeld(Key key) const { return _buttons[static_cast<std::size_t>(key)].IsHeld(); }
    bool WasPressed(Key key) const { return _buttons[static_cast<std::size_t>(key)].WasPressed(); }
    /// This frame's, in the order they happened.
    std::span<const Keystroke> Keystrokes() const { return _keystrokes; }

    /// Reporting a key down again while it is held is a repeat.
    void Set(Key key, bool down);
    /// Down and up at once.
    void Tap(Key key);
    void Type(std::string_view text);

    void BeginFrame() override;
    void Release() override;

private:
    std::vector<Keystroke> _keystrokes;
    std::vector<Keystroke> _pending;
    bool _shift = false;
    bool _control = false;
};

}  // namespace Tervane
