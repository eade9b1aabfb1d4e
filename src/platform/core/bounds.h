/// An axis-aligned box. It starts empty and grows to hold what it is given.
#pragma once

#include <glm/common.hpp>
#include <limits>

#include "platform/core/maths.h"

namespace Tervane {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0.0f) : max - min; }
    /// Half the size.
    Vec3 Extents() const { return Size() * 0.5f; }

    void Include(Vec3 point) { Include({point, point}); }
    void Include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    /// False for a point with a part that is not a number.
    bool Contains(Vec3 point) const {
        return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y && min.z <= point.z &&
               point.z <= max.z;
    }
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, min, max); }

    /// The box around this one once it has been placed.
    Bounds Transformed(const Mat4& matrix) const {
        if (IsEmpty()) return {};
        const Vec3 half = Extents();
        const Vec3 reach = glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y +
                           glm::abs(Vec3(matrix[2])) * half.z;
        return Around(Vec3(matrix * Vec4(Center(), 1.0f)), reach * 2.0f);
    }
};

}  // namespace Tervane
