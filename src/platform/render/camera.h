#pragma once

#include <string_view>

#include "platform/core/maths.h"
#include "platform/render/frustum.h"
#include "platform/scene/component.h"

namespace Tervane {

/// A perspective view along its object's forward axis, filling the screen. Of several enabled cameras, the one enabled
/// last is shown. Main thread only.
class Camera : public Component {
public:
    static constexpr std::string_view MainTag = "MainCamera";

    float fieldOfView = 60.0f;            ///< degrees, vertical
    float nearClipPlane = 0.3f;           ///< m
    float farClipPlane = 1000.0f;         ///< m
    bool allowDynamicResolution = false;  ///< the view follows the display's render-buffer scale
    bool postProcessing = false;          ///< the view is graded by the scene's `PostProcessVolume`, or the default

    /// The first enabled camera whose object is tagged `MainTag`, or null.
    static Camera* Main();

    /// m: the far plane, or the quality level's view distance where that is shorter.
    float ViewDistance() const;
    /// World space to the camera's: x right, y up, z forward.
    Mat4 ViewMatrix() const;
    /// The camera's space to clip space, at the screen's aspect ratio.
    Mat4 ProjectionMatrix() const;
    Frustum ViewFrustum() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tervane
