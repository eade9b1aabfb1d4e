/*
 * Collects mouse and finger reports between frames and hands them out frame by frame, as button
 * states and as ordered events. Reports go to pending stores, which BeginFrame moves into the
 * readable ones. The touch screen also keeps its fingers across frames and derives the list of
 * touches from them.
 */
#include "platform/input/pointers.h"

#include <utility>

namespace Tervane {

using enum PointerEvent::Kind;

void PointerDevice::BeginFrame() {
    InputDevice::BeginFrame();
    _events.swap(_pending);
    _pending.clear();
}

void PointerDevice::Report(PointerEvent event) { _pending.push_back(event); }

Mouse::Mouse() : PointerDevice("Mouse") {
    for (const char* button : {"leftButton", "middleButton", "rightButton"}) _buttons.emplace_back(button);
}

void Mouse::Move(Vec2 position, Vec2 delta) {
    _position = position;
    _pending.delta += delta;
    Report({PointerEvent::Kind::Move, PointerEvent::MouseId, position});
}

void Mouse::Set(MouseButton button, bool down) {
    _buttons[static_cast<std::size_t>(button)].Set(down);
    // The event takes the last position that Move stored, so a click at a new place needs its Move
    // first.
    if (button == MouseButton::Left) Report({down ? Down : Up, PointerEvent::MouseId, _position});
}

void Mouse::BeginFrame() {
    PointerDevice::BeginFrame();
    _frame = std::exchange(_pending, {});
}

void Mouse::Release() {
    PointerDevice::Release();
    Report({Cancel, PointerEvent::MouseId, _position});
}

Touchscreen::Touchscreen() : PointerDevice("Touchscreen") { _buttons.emplace_back("press"); }

void Touchscreen::Press(int id, Vec2 position) {
    // A lifted finger is not found here, so an id that is used again at once gets an entry of its
    // own.
    if (Finger* finger = FindDown(id)) {
        finger->touch.position = position;
        Report({Move, id, position});
        return;
    }
    _fingers.push_back({{id, position, TouchPhase::Began}});
    _buttons.front().Set(true);
    Report({Down, id, position});
}

void Touchscreen::Lift(int id) {
    if (Finger* finger = FindDown(id)) End(*finger, Up);
}

void Touchscreen::Release() {
    for (Finger& finger : _fingers) {
        if (!finger.lifted) End(finger, Cancel);
    }
}

void Touchscreen::BeginFrame() {
    PointerDevice::BeginFrame();
    _touches.clear();
    for (Finger& finger : _fingers) {
        TouchPhase& phase = finger.touch.phase;
        // A finger pressed and lifted between two frames is listed as `Began` first and turned to
        // `Held` below. The next frame finds it lifted and `Held`, lists it as `Ended`, and erases
        // it.
        if (finger.lifted && phase == TouchPhase::Held) phase = TouchPhase::Ended;
        _touches.push_back(finger.touch);
        if (phase == TouchPhase::Began) phase = TouchPhase::Held;
    }
    std::erase_if(_fingers, [](const Finger& finger) { return !finger.touch.InProgress(); });
}

Touchscreen::Finger* Touchscreen::FindDown(int id) {
    for (Finger& finger : _fingers) {
        if (finger.touch.id == id && !finger.lifted) return &finger;
    }
    return nullptr;
}

void Touchscreen::End(Finger& finger, PointerEvent::Kind kind) {
    finger.lifted = true;
    // Needs this finger marked as lifted already: the press ends with the last finger.
    _buttons.front().Set(!std::ranges::all_of(_fingers, &Finger::lifted));
    Report({kind, finger.touch.id, finger.touch.position});
}

}  // namespace Tervane
