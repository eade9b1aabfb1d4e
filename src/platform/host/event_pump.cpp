/*
 * Drains SDL's event queue into the input devices, the display and the scene before a frame, and
 * applies the game's wishes to SDL after it. Each event goes through every handler in turn, and a
 * handler ignores the types that are not its own. Pointer positions become pixels with y up on the
 * way. Cursor lock, clipboard and pause are compared with the value kept from last time, so that
 * only a change is passed on.
 */
#include "platform/host/event_pump.h"

#include <SDL.h>

#include <climits>

#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace Tervane {
namespace {

std::string ReadClipboard() {
    // SDL hands over a buffer that must go back through `SDL_free`. The returned string is copied
    // from it before that happens.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

}  // namespace

EventPump::EventPump(const Window& window) : _window(window) {
    // The game reads fingers and the mouse itself, and would count an imitation twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    for (const auto& device : The<Input>().Devices()) device->description.interfaceName = "SDL";
}

void EventPump::Receive() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        HandleWindow(event);
        HandleKeyboard(event);
        HandleMouse(event);
        HandleTouch(event);
        _controllers.Handle(event);
    }
    The<Display>().Resize(_window.PixelSize());
}

void EventPump::Send() {
    const Display& display = The<Display>();
    SDL_ShowCursor(display.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    // `std::exchange` stores the new wish and returns the old one, so `_cursorLocked` is already
    // up to date inside the branch.
    if (std::exchange(_cursorLocked, display.cursorLocked) != display.cursorLocked) {
        SDL_SetRelativeMouseMode(_cursorLocked ? SDL_TRUE : SDL_FALSE);
    }

    const Input& input = The<Input>();
    if (input.wantsTextInput != (SDL_IsTextInputActive() == SDL_TRUE)) {
        input.wantsTextInput ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    // A text that was just pasted from the system is in both strings already and is not written
    // back.
    if (input.clipboard != _clipboard) SDL_SetClipboardText((_clipboard = input.clipboard).c_str());
    _controllers.SendRumble();
}

void EventPump::HandleWindow(const SDL_Event& event) {
    if (event.type == SDL_QUIT) The<SceneLoader>().Quit();
    if (event.type == SDL_APP_WILLENTERBACKGROUND) SetPaused(true);
    if (event.type == SDL_APP_DIDENTERFOREGROUND) SetPaused(false);
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        // The key-up may go to another window once the focus is gone, and the key would stay down
        // here.
        case SDL_WINDOWEVENT_FOCUS_LOST: The<Input>().ReleaseAll(); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
        // A window can report either of these on its way back. `SetPaused` ignores a repeat.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
        default: break;
    }
}

void EventPump::HandleKeyboard(const SDL_Event& event) {
    Input& input = The<Input>();
    Keyboard* keyboard = input.CurrentKeyboard();
    if (!keyboard) return;
    if (event.type == SDL_TEXTINPUT) keyboard->Type(event.text.text);
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;

    const SDL_Keysym& symbol = event.key.keysym;
    // A phone's back button does what Escape does.
    const Key key = symbol.scancode == SDL_SCANCODE_AC_BACK ? Key::Escape : static_cast<Key>(symbol.scancode);
    // The cast needs `Key` to have the numbers of SDL's scancodes.
    keyboard->Set(key, event.type == SDL_KEYDOWN);
    // Reading the clipboard asks another program, so it waits for a key that could be a paste.
    if (input.wantsTextInput && (symbol.mod & KMOD_CTRL) && key == Key::V) {
        input.clipboard = _clipboard = ReadClipboard();
    }
}

void EventPump::HandleMouse(const SDL_Event& event) {
    Mouse* mouse = The<Input>().CurrentMouse();
    if (!mouse) return;
    // SDL counts points downward from the top edge. At 2 pixels per point and a height of 1440, y
    // = 100 becomes 1440 - 200 = 1240. A relative motion takes the flip and the scale, but not
    // `top`.
    const auto toPixels = [this](int x, int y) { return Vec2(x, -y) * _window.PixelsPerPoint(); };
    const Vec2 top(0, The<Display>().Height());
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouse->Move(top + toPixels(event.motion.x, event.motion.y), toPixels(event.motion.xrel, event.motion.yrel));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Left, middle and right are 1 to 3 in SDL and 0 to 2 after the cast, so `MouseButton`
            // must keep that order.
            if (event.button.button < SDL_BUTTON_LEFT || event.button.button > SDL_BUTTON_RIGHT) break;
            mouse->Move(top + toPixels(event.button.x, event.button.y));
            mouse->Set(static_cast<MouseButton>(event.button.button - SDL_BUTTON_LEFT), event.button.state);
            break;
        case SDL_MOUSEWHEEL: mouse->Turn(event.wheel.preciseY); break;
        default: break;
    }
}

void EventPump::HandleTouch(const SDL_Event& event) {
    Touchscreen* screen = The<Input>().CurrentTouchscreen();
    const bool isFinger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
    if (!screen || !isFinger) return;
    // SDL's id has 64 bits. Keeping the low 31 gives an int that is never negative, and the same
    // one for press, motion and lift.
    const int id = static_cast<int>(event.tfinger.fingerId & INT_MAX);
    if (event.type == SDL_FINGERUP) {
        screen->Lift(id);
    } else {
        // SDL gives 0..1 from the top left: (0.25, 0.25) on 1280 x 720 becomes (320, 540).
        screen->Press(id, Vec2(event.tfinger.x, 1.0f - event.tfinger.y) * Vec2(The<Display>().Size()));
    }
}

void EventPump::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) The<Scene>().NotifyApplicationPause(paused);
}

}  // namespace Tervane
