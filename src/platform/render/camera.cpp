/*
 * Lists enabled cameras with the render scene, and works out their matrices afresh on each call
 * from the object's pose, the display's size and the quality settings.
 */
#include "platform/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/display.h"
#include "platform/render/quality.h"
#include "platform/render/render_scene.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

Camera* Camera::Main() {
    for (Camera* camera : The<RenderScene>().cameras) {
        if (camera->Object().tag == MainTag) return camera;
    }
    return nullptr;
}

float Camera::ViewDistance() const { return std::min(farClipPlane, The<QualitySettings>().viewDistance); }

Mat4 Camera::ViewMatrix() const {
    // The inverse of the object's pose, leaving out its scale: the translation brings the camera
    // to the origin, then the conjugate undoes its unit rotation.
    return glm::translate(glm::mat4_cast(glm::conjugate(Object().Rotation())), -Object().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 size = The<Display>().Size();
    // Left-handed, with depth from -1 at the near plane to 1 at the view distance.
    return glm::perspectiveLH_NO(fieldOfView * DegToRad, size.x / size.y, nearClipPlane, ViewDistance());
}

Frustum Camera::ViewFrustum() const { return Frustum::FromMatrix(ProjectionMatrix() * ViewMatrix()); }

void Camera::OnEnable() { The<RenderScene>().cameras.push_back(this); }
void Camera::OnDisable() { std::erase(The<RenderScene>().cameras, this); }

}  // namespace Tervane
