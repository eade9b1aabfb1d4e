#include "platform/render/scene_view.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr int ShadowMapSizes[] = {1024, 1536, 2048};  // by ShadowResolution
/// A sphere of this share of the shadow distance, half its radius ahead of the camera, holds the whole view.
constexpr float WideRadiusShare = 0.8f;
constexpr float NearRadiusShare = 0.17f;
constexpr float MinNearRadius = 13.0f;  // m: holds the car in every chase view
/// Trees this far beyond the shadow distance still cast their evening shadows into it.
constexpr float CasterReach = 30.0f;  // m
/// The shader uses the near cascade up to 0.98 of its width; this leaves room for the filter.
constexpr float SafeNearWidth = 0.95f;

ShadowCascade FitCascade(const SceneView& view, Quat sunRotation, float radius, float depthRadius) {
    const Mat4 toSun = glm::mat4_cast(glm::conjugate(sunRotation));
    const glm::dvec2 camera = glm::dmat4(toSun) * glm::dvec4(view.origin, 0.0);
    const glm::dvec2 ahead = toSun * Vec4(view.rotation * Axis::Forward * (0.5f * radius), 0.0f);
    const double texel = 2.0 * radius / view.shadowMapSize;
    const Vec2 center = glm::round((camera + ahead) / texel) * texel - camera;

    const Mat4 toClip = glm::orthoLH_NO(center.x - radius, center.x + radius, center.y - radius, center.y + radius,
                                        -depthRadius - CasterReach, depthRadius) *
                        toSun;
    return {toClip, Frustum::FromMatrix(toClip)};
}

}  // namespace

SceneView::SceneView(const Camera& camera, const Light* sun, const QualityLevel& quality)
    : origin(camera.Object().Position()),
      rotation(camera.Object().Rotation()),
      toClip(camera.ProjectionMatrix() * glm::mat4_cast(glm::conjugate(rotation))),
      frustum(Frustum::FromMatrix(toClip)),
      farPlane(camera.ViewDistance()),
      lodBias(quality.lodBias) {
    if (!sun || sun->shadows == LightShadows::None) return;
    if (quality.shadows == ShadowQuality::Off || quality.shadowDistance <= 0.0f) return;

    shadowMapSize = ShadowMapSizes[static_cast<int>(quality.shadowResolution)];
    shadowDistance = quality.shadowDistance;
    softShadows = sun->shadows == LightShadows::Soft && quality.shadows == ShadowQuality::HardAndSoft;

    // The cascades share their range of depth, so the shader picks between them by position alone.
    const Quat sunRotation = sun->Object().Rotation();
    if (quality.shadowCascades > 1) {
        const float radius = std::max(shadowDistance * NearRadiusShare, MinNearRadius);
        cascades.push_back(FitCascade(*this, sunRotation, radius, shadowDistance));
    }
    cascades.push_back(FitCascade(*this, sunRotation, shadowDistance * WideRadiusShare, shadowDistance));
}

bool SceneView::IsWithinShadowDistance(const Bounds& box) const {
    const Vec3 forward = rotation * Axis::Forward;
    return !cascades.empty() && dot(box.Center(), forward) - dot(box.Extents(), glm::abs(forward)) < shadowDistance;
}

bool SceneView::CastsInto(int cascade, const Bounds& box) const {
    if (!cascades[cascade].frustum.TouchesBox(box.Center(), box.Extents())) return false;
    if (cascade == 0) return true;
    const Bounds inNear = box.Transformed(cascades[0].toClip);
    return std::max({-inNear.min.x, -inNear.min.y, inNear.max.x, inNear.max.y}) > SafeNearWidth;
}

}  // namespace Tervane
