#pragma once

#include "platform/core/maths.h"
#include "platform/core/rect.h"
#include "platform/gui/gui_matrix.h"

namespace Tervane {

/// The size a screen was laid out for, and how far it may be scaled.
struct CanvasDesign {
    float width = 0.0f;     ///< units
    float height = 0.0f;    ///< units
    float minScale = 1.0f;  ///< screen pixels per unit
    float maxScale = 1.0f;  ///< screen pixels per unit
};

/// A design scaled uniformly to fit the screen. The canvas always covers the whole screen, so it is longer than the
/// design along one axis, and shorter only when the scale hit its lower limit.
///
///     const VirtualCanvas canvas = VirtualCanvas::Fit(MenuDesign);
///     const GuiScope scope(gui);
///     gui.matrix = canvas.Matrix();
struct VirtualCanvas {
    float scale = 1.0f;   ///< screen pixels per unit
    float width = 0.0f;   ///< units
    float height = 0.0f;  ///< units

    /// Fits the design to the current screen.
    static VirtualCanvas Fit(const CanvasDesign& design);
    static VirtualCanvas Fit(const CanvasDesign& design, Vec2 screenSize);

    GuiMatrix Matrix() const { return GuiMatrix::Scale(scale); }
    Rect Area() const { return {0.0f, 0.0f, width, height}; }

    /// A mouse or finger position (screen pixels from the bottom left) in units from the top left.
    Vec2 FromPointer(Vec2 position) const { return {position.x / scale, height - position.y / scale}; }
};

/// The canvas of everything drawn over a stage.
inline constexpr CanvasDesign StageCanvasDesign{
    .width = 1200.0f, .height = 720.0f, .minScale = 0.75f, .maxScale = 2.8f};

/// That canvas on the current screen.
inline VirtualCanvas GetUiScale() { return VirtualCanvas::Fit(StageCanvasDesign); }

}  // namespace Tervane
