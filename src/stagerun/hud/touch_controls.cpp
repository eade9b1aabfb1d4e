/*
 * Turns fingers, or the mouse, into the car's static touch values, and draws the buttons that
 * stand for them. UpdateTouchInputs starts each frame from nothing, lets Hold add up the pointers
 * one by one, and then writes the sum. DrawTouchOverlay lights the buttons from those results, so
 * it shows the latest update. Hit testing and drawing take their rectangles from the same function
 * and agree as long as they are given the same canvas size.
 */
#include "stagerun/hud/touch_controls.h"

#include "data/localization.h"
#include "platform/gui/virtual_canvas.h"
#include "platform/input/input.h"
#include "stagerun/hud/hud_look.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

using namespace HudLook;
using Car = RallyCarController;

/// A channel value beyond this lights its button.
constexpr float ActiveFrom = 0.1f;

void DrawSleekTouchButton(Gui& gui, const Rect& rect, std::string_view label, bool active, const GuiStyle& style) {
    gui.Fill(rect, active ? Color{0.88f, 0.36f, 0.14f, 0.62f} : Color{0.06f, 0.08f, 0.11f, 0.44f});
    gui.DrawBorder(rect, active ? Color{1.0f, 0.62f, 0.28f, 0.92f} : Color{0.75f, 0.8f, 0.86f, 0.26f}, 1.5f);
    gui.Label(rect, label, style);
}

}  // namespace

// Steering and the top buttons are anchored to the left edge, the pedals and the handbrake to the
// right; a wider canvas only widens the space between.
TouchControls::Rects TouchControls::GetTouchRects(float canvasWidth, float canvasHeight) {
    Rects rects;
    rects[SteerLeft] = {18, canvasHeight - 208, 190, 190};
    rects[SteerRight] = {222, canvasHeight - 208, 190, 190};
    rects[Gas] = {canvasWidth - 208, canvasHeight - 272, 190, 254};
    rects[Brake] = {canvasWidth - 412, canvasHeight - 208, 190, 190};
    rects[Handbrake] = {canvasWidth - 412, canvasHeight - 346, 190, 126};
    rects[Camera] = {18, 92, 152, 62};
    rects[Reset] = {180, 92, 152, 62};
    return rects;
}

void TouchControls::UpdateTouchInputs(bool enabled) {
    _held = {};
    _touchCamHeld = _touchResetHeld = false;
    if (enabled) {
        const VirtualCanvas canvas = GetUiScale();
        ReadFingers(canvas);
        // The mouse is read only if the touch list is empty, so a listed touch keeps it out even
        // when that touch is no longer in progress.
        if (The<Input>().Touches().empty()) ReadMouse(canvas);
    } else {
        // The channel writes below still run when disabled, with everything at zero, so no
        // steering or throttle stays stuck.
        _seenOneShotTouchIds.clear();
    }

    // Two fingers on the right button add up to 2 and are clamped to 1; one on each side cancels
    // out. Gas and brake together likewise give 0.
    Car::TouchSteer = static_cast<float>(Clamp(_held.steer, -1, 1));
    Car::TouchThrottle = static_cast<float>(_held.gas - _held.brake);
    Car::TouchHandbrake = _held.handbrake;
}

void TouchControls::DrawTouchOverlay(Gui& gui, const VirtualCanvas& canvas) const {
    using Localization::T;
    const Rects rects = GetTouchRects(canvas.width, canvas.height);
    DrawSleekTouchButton(gui, rects[SteerLeft], "◀", Car::TouchSteer < -ActiveFrom, TouchBtnStyle);
    DrawSleekTouchButton(gui, rects[SteerRight], "▶", Car::TouchSteer > ActiveFrom, TouchBtnStyle);
    DrawSleekTouchButton(gui, rects[Gas], T("GAS", "ГАЗ"), Car::TouchThrottle > ActiveFrom, TouchBtnStyle);
    DrawSleekTouchButton(gui, rects[Brake], T("BRK", "ТОРМ"), Car::TouchThrottle < -ActiveFrom, TouchBtnStyle);
    DrawSleekTouchButton(gui, rects[Handbrake], T("HBRK", "РУЧН"), Car::TouchHandbrake, TouchBtnStyle);
    // The camera and reset buttons light from the held flags, since their channel values record a
    // press and not how long it lasts.
    DrawSleekTouchButton(gui, rects[Camera], T("CAM", "КАМ"), _touchCamHeld, MenuBtnStyle);
    DrawSleekTouchButton(gui, rects[Reset], T("RST", "РЕСЕТ"), _touchResetHeld, MenuBtnStyle);
}

void TouchControls::ReadFingers(const VirtualCanvas& canvas) {
    const std::span<const Touch> touches = The<Input>().Touches();
    for (const Touch& touch : touches) {
        if (!touch.InProgress()) continue;
        // A finger that slides onto the camera or reset button fires there too, but once: its id
        // is then remembered, and moving on to the other button does nothing. A touch that has
        // just begun may fire even if its id is still in the set.
        const bool mayFire = touch.phase == TouchPhase::Began || !_seenOneShotTouchIds.contains(touch.id);
        if (Hold(canvas, touch.position, mayFire)) _seenOneShotTouchIds.insert(touch.id);
    }

    // Forgets lifted fingers, so that an id used again can fire again.
    std::erase_if(_seenOneShotTouchIds, [&](int id) {
        return std::ranges::none_of(touches, [&](const Touch& touch) { return touch.id == id && touch.InProgress(); });
    });
}

void TouchControls::ReadMouse(const VirtualCanvas& canvas) {
    const Mouse* mouse = The<Input>().CurrentMouse();
    if (mouse && mouse->IsHeld(MouseButton::Left)) {
        // Unlike a finger, the mouse fires only in the frame of the press; dragged onto a button
        // it lights it without firing.
        Hold(canvas, mouse->Position(), mouse->WasPressed(MouseButton::Left));
    }
}

bool TouchControls::Hold(const VirtualCanvas& canvas, Vec2 pointer, bool mayFire) {
    const Rects rects = GetTouchRects(canvas.width, canvas.height);
    const auto isOn = [&](Button button) { return rects[button].Contains(canvas.FromPointer(pointer)); };

    _held.steer += isOn(SteerRight) - isOn(SteerLeft);
    _held.gas |= isOn(Gas);
    _held.brake |= isOn(Brake);
    _held.handbrake |= isOn(Handbrake);
    _touchCamHeld |= isOn(Camera);
    _touchResetHeld |= isOn(Reset);

    // These are only ever raised here, never lowered: a frame without a press leaves an earlier
    // one standing.
    Car::TouchCamPressed |= mayFire && isOn(Camera);
    Car::TouchResetPressed |= mayFire && isOn(Reset);
    return isOn(Camera) || isOn(Reset);
}

}  // namespace Tervane
