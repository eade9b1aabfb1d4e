/*
 * Derives turned matrices and maps upright rectangles, using the x axis for both scale and
 * direction.
 */
#include "platform/gui/gui_matrix.h"

namespace Tervane {

GuiMatrix GuiMatrix::RotateAroundVirtualPivot(float degrees, Vec2 pivot) const {
    const Vec2 yAxis{-xAxis.y, xAxis.x};
    GuiMatrix turned{.xAxis = xAxis * std::cos(degrees * DegToRad) + yAxis * std::sin(degrees * DegToRad)};
    // `turned.origin` is still zero here, so the difference leaves the pivot where this matrix
    // puts it.
    turned.origin = Apply(pivot) - turned.Apply(pivot);
    return turned;
}

Rect GuiMatrix::Apply(const Rect& rect) const {
    const Vec2 corner = Apply(rect.Position());
    return {corner.x, corner.y, rect.width * xAxis.x, rect.height * xAxis.x};
}

}  // namespace Tervane
