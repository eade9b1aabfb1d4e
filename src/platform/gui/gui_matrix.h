#pragma once

#include "platform/core/maths.h"
#include "platform/core/rect.h"

namespace Tervane {

/// Maps GUI units to screen pixels: a uniform scale, a rotation and an offset, with y downward.
struct GuiMatrix {
    Vec2 xAxis{1.0f, 0.0f};  ///< where one unit to the right ends up
    Vec2 origin{0.0f, 0.0f};

    static GuiMatrix Scale(float scale) { return {.xAxis = {scale, 0.0f}}; }

    /// This matrix with its drawing turned clockwise about a pivot given in GUI units.
    GuiMatrix RotateAroundVirtualPivot(float degrees, Vec2 pivot) const;

    Vec2 Apply(Vec2 point) const { return origin + xAxis * point.x + Vec2(-xAxis.y, xAxis.x) * point.y; }

    /// For an upright matrix only.
    Rect Apply(const Rect& rect) const;

    bool IsUpright() const { return xAxis.y == 0.0f && xAxis.x > 0.0f; }
};

}  // namespace Tervane
