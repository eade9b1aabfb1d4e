/*
 * Turns random draws into input, at most one action a frame: `Act` picks a kind of device by
 * weight and hands over to the method for it. Keyboard, mouse and touchscreen are whichever ones
 * `Input` has at that moment, and without one the action is dropped. Gamepads and joysticks are
 * the monkey's own, and its lists must match what `Input` holds, so `Forget` has to come before
 * the first `Act` on a new engine. Frame times come from the same generator, so one more or one
 * fewer draw anywhere changes the rest of the run.
 */
#include "app/monkey.h"

#include <string_view>

#include "platform/input/input.h"

namespace Tervane {
namespace {

// At 60 frames a second this makes about 18 actions a second.
constexpr float ActionsPerFrame = 0.3f;
constexpr int MostDevices = 3;  ///< of each kind it plugs in
constexpr int MostFingers = 4;

/// Keys that the game answers, with how often each is pressed; any other key is pressed now and then.
struct KeyWeight {
    Key key;
    int weight;
};
// The weights add up to 56, so Return is 12 of 56 draws, about 21%.
constexpr KeyWeight GameKeys[] = {
    {Key::Return, 12},   {Key::Escape, 3},    {Key::Up, 4}, {Key::Down, 4}, {Key::Left, 4},      {Key::Right, 4},
    {Key::W, 4},         {Key::A, 2},         {Key::S, 2},  {Key::D, 2},    {Key::Space, 2},     {Key::KeypadEnter, 1},
    {Key::Tab, 1},       {Key::Backspace, 1}, {Key::R, 1},  {Key::Q, 1},    {Key::E, 1},         {Key::C, 1},
    {Key::BackQuote, 1}, {Key::F8, 1},        {Key::F9, 1}, {Key::F12, 1},  {Key::LeftShift, 1}, {Key::LeftControl, 1}};

/// Names, odd letters and bytes that are no text at all.
constexpr std::string_view Texts[] = {"a",       "Ян",
                                      " ",       "Anneli-Sofie O'Hara",
                                      "   ",     "\xF0\x9F\x9A\x97",
                                      "\xC3",    "\xFF\xFE",
                                      "ÅÄÖ ñ ß", "0123456789012345678901234567890123456789"};

/// How often each kind of device is used, in a frame where something happens.
enum class Use { Keyboard, Mouse, Touchscreen, Gamepad, Joystick, Plug, LetGo };
struct UseWeight {
    Use use;
    int weight;
};
// The weights add up to 91. `LetGo` is 1 of them, so with 0.3 actions a frame everything is
// released about once in 300 frames.
constexpr UseWeight Uses[] = {{Use::Keyboard, 40}, {Use::Mouse, 15}, {Use::Touchscreen, 10}, {Use::Gamepad, 20},
                              {Use::Joystick, 3},  {Use::Plug, 2},   {Use::LetGo, 1}};

}  // namespace

void Monkey::Act(Int2 screenSize) {
    if (!Chance(ActionsPerFrame)) return;
    switch (PickWeighted<UseWeight>(Uses).use) {
        case Use::Keyboard: return UseKeyboard();
        case Use::Mouse: return UseMouse(screenSize);
        case Use::Touchscreen: return UseTouchscreen(screenSize);
        case Use::Gamepad: return UseGamepad();
        case Use::Joystick: return UseJoystick();
        case Use::Plug: return PlugOrUnplug();
        case Use::LetGo: return The<Input>().ReleaseAll();
    }
}

float Monkey::NextFrameTime() {
    constexpr float Steady = 1.0f / 60.0f;
    return Chance(0.05f) ? Between(1.0f / 240.0f, 1.0f / 15.0f) : Steady;
}

Key Monkey::PickKey() {
    // The cast needs the key codes to run without gaps from 0 to `Count`.
    if (Chance(0.05f)) return static_cast<Key>(Below(static_cast<int>(Key::Count)));
    return PickWeighted<KeyWeight>(GameKeys).key;
}

Vec2 Monkey::AnyPoint(Int2 screenSize) {
    // A few points fall just off the screen, as a mouse dragged out of the window does.
    return {Between(-10.0f, screenSize.x + 10.0f), Between(-10.0f, screenSize.y + 10.0f)};
}

Vec2 Monkey::AnyStick() {
    // An exact centre would hardly ever come out of the continuous draw below, so it gets its own
    // 30%.
    if (Chance(0.3f)) return Vec2(0.0f);
    return {Between(-1.0f, 1.0f), Between(-1.0f, 1.0f)};
}

void Monkey::UseKeyboard() {
    Keyboard* keyboard = The<Input>().CurrentKeyboard();
    if (!keyboard) return;
    const Key key = PickKey();
    // Typing takes 10% of the calls, holding or letting go 27% (0.9 × 0.3), and a tap the other
    // 63%.
    if (Chance(0.1f)) {
        keyboard->Type(Texts[Below(std::size(Texts))]);
    } else if (Chance(0.3f)) {
        // Held, for driving, until a later draw lets go of it.
        keyboard->Set(key, !keyboard->IsHeld(key));
    } else {
        keyboard->Tap(key);
    }
}

void Monkey::UseMouse(Int2 screenSize) {
    Mouse* mouse = The<Input>().CurrentMouse();
    if (!mouse) return;
    const Vec2 to = AnyPoint(screenSize);
    // The movement is worked out from the old position, before `Move` replaces it.
    mouse->Move(to, to - mouse->Position());
    if (Chance(0.2f)) mouse->Turn(Between(-3.0f, 3.0f));
    // The left-over 20% can draw 0 again, so button 0 comes up in about 87% of the calls.
    const auto button = static_cast<MouseButton>(Chance(0.8f) ? 0 : Below(3));
    if (Chance(0.7f)) {
        mouse->Set(button, true);
        // One press in five stays down, so later moves become drags.
        if (Chance(0.8f)) mouse->Set(button, false);
    } else {
        mouse->Set(button, false);
    }
}

void Monkey::UseTouchscreen(Int2 screenSize) {
    Touchscreen* screen = The<Input>().CurrentTouchscreen();
    if (!screen) return;
    const int finger = Below(MostFingers);
    if (Chance(0.4f)) {
        screen->Lift(finger);
    } else {
        screen->Press(finger, AnyPoint(screenSize));
    }
}

void Monkey::UseGamepad() {
    // Without a pad the turn goes to plugging, which adds a gamepad in 80% of such cases.
    if (_pads.empty()) return PlugOrUnplug();
    Gamepad& pad = *PickFrom(_pads);
    if (Chance(0.5f)) {
        // The `+ 1` includes `RightTrigger` itself, as `Below` leaves out its upper bound.
        const auto button = static_cast<PadButton>(Below(static_cast<int>(PadButton::RightTrigger) + 1));
        if (Chance(0.6f)) {
            pad.Tap(button);
        } else {
            pad.Set(button, !pad.IsHeld(button));
        }
    } else if (Chance(0.5f)) {
        pad.leftStick = AnyStick();
        pad.rightStick = AnyStick();
    } else {
        pad.leftTrigger = Chance(0.5f) ? 0.0f : Between(0.0f, 1.0f);
        pad.rightTrigger = Chance(0.3f) ? 0.0f : Between(0.0f, 1.0f);
    }
}

void Monkey::UseJoystick() {
    if (_sticks.empty()) return PlugOrUnplug();
    Joystick& stick = *PickFrom(_sticks);
    stick.stick = AnyStick();
    stick.axes["accelerator"] = Between(0.0f, 1.0f);
    // The 4 must match the button count given to `Joystick` in `PlugOrUnplug`.
    stick.Set(Below(4), Chance(0.5f));
}

void Monkey::PlugOrUnplug() {
    Input& input = The<Input>();
    const bool pad = Chance(0.8f);
    const auto plug = [&](auto& plugged, auto device) {
        // An empty list must gain a device, a full one must lose one, and anything between is an
        // even chance.
        if (!plugged.empty() && (std::ssize(plugged) >= MostDevices || Chance(0.5f))) {
            auto& unplugged = PickFrom(plugged);
            // Removed from `Input` while the pointer is still in the list. Swapping it with the
            // last entry then lets `pop_back` drop it without shifting the others.
            input.RemoveDevice(*unplugged);
            std::swap(unplugged, plugged.back());
            plugged.pop_back();
        } else {
            // `Input` gets the device before the move, which leaves `device` null.
            input.AddDevice(device);
            plugged.push_back(std::move(device));
        }
    };
    if (pad) {
        plug(_pads, std::make_shared<Gamepad>());
    } else {
        plug(_sticks, std::make_shared<Joystick>(4));
    }
}

}  // namespace Tervane
