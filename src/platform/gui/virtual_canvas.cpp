/*
 * Picks the scale at which a design fits the screen, then measures the screen in units of that
 * scale.
 */
#include "platform/gui/virtual_canvas.h"

#include "platform/render/display.h"

namespace Tervane {

VirtualCanvas VirtualCanvas::Fit(const CanvasDesign& design) { return Fit(design, Vec2(The<Display>().Size())); }

VirtualCanvas VirtualCanvas::Fit(const CanvasDesign& design, Vec2 screenSize) {
    // For a 1200 by 720 design on 1920 by 1080 pixels this is min(1.5, 1.6) = 1.5, and the canvas
    // becomes 1280 by 720.
    const float fitting = std::min(screenSize.y / design.height, screenSize.x / design.width);
    const float scale = Clamp(fitting, design.minScale, design.maxScale);
    return {scale, screenSize.x / scale, screenSize.y / scale};
}

}  // namespace Tervane
