/*
 * Keeps the list of presses up to date from mouse and touch events, and lets controls claim them.
 * `BeginFrame` first drops finished presses and ages the rest, then applies the new events;
 * controls call `Take` afterwards, while `isNew` still holds.
 */
#include "platform/gui/gui_pointers.h"

#include "platform/input/input.h"
#include "platform/render/display.h"

namespace Tervane {

void GuiPointers::BeginFrame() {
    const Display& display = The<Display>();
    const auto screenHeight = static_cast<float>(display.Height());
    const Mouse* mouse = display.cursorLocked ? nullptr : The<Input>().CurrentMouse();
    const Touchscreen* touchscreen = The<Input>().CurrentTouchscreen();

    // A lifted press survives until the next frame begins, so controls can see the lift. One whose
    // device is gone, or whose cursor became locked, vanishes without a lift.
    std::erase_if(presses, [&](const GuiPress& press) {
        const bool deviceGone = press.pointerId == PointerEvent::MouseId ? !mouse : !touchscreen;
        return press.lifted || deviceGone;
    });
    for (GuiPress& press : presses) {
        press.isNew = false;
        press.previous = press.position;
    }

    hover.reset();
    wheel = 0.0f;
    if (mouse) {
        // Input positions count from the bottom, so y is flipped.
        hover = Vec2(mouse->Position().x, screenHeight - mouse->Position().y);
        wheel = mouse->Scroll();
        for (const PointerEvent& event : mouse->Events()) Apply(event, screenHeight);
    }
    if (touchscreen) {
        for (const PointerEvent& event : touchscreen->Events()) Apply(event, screenHeight);
    }
}

const GuiPress* GuiPointers::Take(const Rect& control, const Rect& visible) {
    const GuiPress* taken = nullptr;
    for (GuiPress& press : presses) {
        if (!press.isNew || press.owner || !visible.Contains(press.start)) continue;
        press.owner = control;
        taken = &press;
    }
    return taken;
}

void GuiPointers::Apply(const PointerEvent& event, float screenHeight) {
    using Kind = PointerEvent::Kind;
    const Vec2 position{event.position.x, screenHeight - event.position.y};
    const auto isThisPointer = [&](const GuiPress& press) { return press.pointerId == event.id && !press.lifted; };

    // Removing the old press on a repeated Down leaves one unlifted press per pointer. Cancel
    // removes it without a lift, so no button fires.
    if (event.kind == Kind::Down || event.kind == Kind::Cancel) std::erase_if(presses, isThisPointer);
    if (event.kind == Kind::Down) presses.push_back({event.id, position, position, position});

    if (const auto press = std::ranges::find_if(presses, isThisPointer); press != presses.end()) {
        press->position = position;
        // A tap that starts and ends within one frame stays listed as both new and lifted, and can
        // still fire.
        press->lifted = event.kind == Kind::Up;
    }
}

}  // namespace Tervane
