#pragma once

#include <optional>
#include <vector>

#include "platform/core/rect.h"

namespace Tervane {

struct PointerEvent;

/// The mouse button or a finger, from coming down until the frame in which it is lifted.
struct GuiPress {
    int pointerId = 0;
    Vec2 start{0.0f};
    Vec2 position{0.0f};
    Vec2 previous{0.0f};  ///< where it was a frame ago
    bool isNew = true;    ///< it came down in this frame
    bool lifted = false;
    std::optional<Rect> owner;  ///< the control that took it, known by its rectangle
    bool scrolls = false;       ///< its owner is a scroll view
};

/// What the mouse and the fingers are doing to the GUI, in screen pixels from the top left.
///
/// Controls have no identity from frame to frame but their rectangle. So a press belongs to the rectangle that took
/// it, and a button that appears under a finger already down cannot fire. `Gui` owns it; main thread only.
class GuiPointers {
public:
    std::vector<GuiPress> presses;
    std::optional<Vec2> hover;  ///< none without a mouse, or while its cursor is locked
    float wheel = 0.0f;         ///< notches not yet used; away from the player is positive

    /// Reads this frame's input.
    void BeginFrame();

    /// Gives a control the presses that began on its visible part and are still free. Returns one of them, or null.
    const GuiPress* Take(const Rect& control, const Rect& visible);
    bool IsHovered(const Rect& visible) const { return hover && visible.Contains(*hover); }

private:
    void Apply(const PointerEvent& event, float screenHeight);
};

}  // namespace Tervane
