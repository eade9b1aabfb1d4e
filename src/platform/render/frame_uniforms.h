/// The light, the air and the view of one frame, laid out as the block `Frame` in content/shaders/frame.glsl, which
/// says what each value means.
#pragma once

#include "platform/render/scene_view.h"

namespace Tervane {

struct FrameUniforms {
    Mat4 toClip;
    Mat4 toShadow;
    Mat4 toOccluder;
    Vec4 nearCascade;
    Vec4 shadow;
    Vec4 camera;
    Vec4 toSun;
    Vec4 sunLight;
    Vec4 ambientSky;
    Vec4 ambientEquator;
    Vec4 ambientGround;
    Vec4 fog;
    Vec4 sunwardFog;
    Vec4 grade;
    Vec4 screen;
    Vec4 wind;
    Vec4 zenith;
    Vec4 horizon;
    Vec4 ground;
    Vec4 sunDisc;
    Vec4 toSunDisc;
    Vec4 cloudLit;
    Vec4 cloudShade;
};

/// Reads the running scene. `pixels` is the size of the picture.
FrameUniforms GatherFrameUniforms(const Camera& camera, const SceneView& view, Int2 pixels);

}  // namespace Tervane
