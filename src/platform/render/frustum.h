#pragma once

#include <array>

#include "platform/core/maths.h"

namespace Tervane {

/// The six planes around what a camera or a shadow map sees, in world space.
struct Frustum {
    std::array<Vec4, 6> planes{};  ///< xyz is the unit normal, pointing inward; a point p lies dot(xyz, p) + w inside

    static Frustum FromMatrix(const Mat4& worldToClip);

    /// False when the box (centre and half sizes) lies wholly outside one of the planes.
    bool TouchesBox(Vec3 center, Vec3 extents) const {
        for (const Vec4& plane : planes) {
            const Vec3 normal(plane);
            if (glm::dot(normal, center) + plane.w < -glm::dot(glm::abs(normal), extents)) return false;
        }
        return true;
    }

    /// False when the sphere lies wholly outside one of the planes.
    bool TouchesSphere(Vec3 center, float radius) const {
        for (const Vec4& plane : planes) {
            if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
        }
        return true;
    }
};

}  // namespace Tervane
