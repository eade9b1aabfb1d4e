/*
 * Derives the planes from a matrix: -w <= x <= w in clip space gives rows[3] + rows[0] and rows[3]
 * - rows[0].
 */
#include "platform/render/frustum.h"

#include <glm/matrix.hpp>

namespace Tervane {

Frustum Frustum::FromMatrix(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    Frustum frustum{{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1], rows[3] + rows[2],
                     rows[3] - rows[2]}};
    // Divides w too, so that plane distances come out in world units.
    for (Vec4& plane : frustum.planes) plane /= length(Vec3(plane));
    return frustum;
}

}  // namespace Tervane
