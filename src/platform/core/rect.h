/// An upright rectangle, from its smallest corner. In the GUI that is the top left.
#pragma once

#include "platform/core/maths.h"

namespace Tervane {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Position() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// The far edges lie outside.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr Rect Moved(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
    /// Smaller by `margin` on every side; a negative margin grows it.
    constexpr Rect Inset(float margin) const {
        return {x + margin, y + margin, width - 2.0f * margin, height - 2.0f * margin};
    }
    constexpr bool HasArea() const { return width > 0.0f && height > 0.0f; }
    /// What both cover; it has no area when they do not meet.
    constexpr Rect Intersection(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        return {left, top, std::min(XMax(), other.XMax()) - left, std::min(YMax(), other.YMax()) - top};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Tervane
