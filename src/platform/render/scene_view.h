/// What the camera and the sun's shadow maps see in one frame.
///
/// All of it is in world axes but relative to the camera, so that nothing trembles ten kilometres from the origin.
#pragma once

#include <vector>

#include "platform/core/bounds.h"
#include "platform/render/frustum.h"

namespace Tervane {

class Camera;
class Light;
struct QualityLevel;

/// One shadow map: a square box around the camera, seen from the sun. It keeps its size and moves in whole texels, so
/// shadow edges stand still while the camera drives and turns.
struct ShadowCascade {
    Mat4 toClip;
    Frustum frustum;
};

struct SceneView {
    static constexpr int MaxCascades = 2;

    Vec3 origin;  ///< m, world space: where the camera stands
    Quat rotation;
    Mat4 toClip;
    Frustum frustum;
    float farPlane;  ///< m
    float lodBias;

    std::vector<ShadowCascade> cascades;  ///< the widest last; none without shadows
    int shadowMapSize = 0;                ///< texels along a cascade's side
    float shadowDistance = 0.0f;          ///< m
    bool softShadows = false;

    /// `sun` may be null.
    SceneView(const Camera& camera, const Light* sun, const QualityLevel& quality);

    bool IsWithinShadowDistance(const Bounds& box) const;
    /// Whether something in the box can show in a cascade. What the near one holds whole is left out of the wide one.
    bool CastsInto(int cascade, const Bounds& box) const;
};

}  // namespace Tervane
