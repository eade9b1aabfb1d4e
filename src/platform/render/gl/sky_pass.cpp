#include "platform/render/gl/sky_pass.h"

namespace Tervane {

void SkyPass::Draw(const Material& sky, FrameStats& stats) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Both meshes lie at the greatest depth, whatever the camera's far plane.
    glDepthRangef(1.0f, 1.0f);
    if (_skyProgram.Use()) {
        _assets.BindTexture(TextureUnit::MainMap, sky.MainTexture().get(), 0);
        _dome.Draw(stats);
    }
    if (_skylineProgram.Use()) _skyline.Draw(stats);
    glDepthRangef(0.0f, 1.0f);
}

}  // namespace Tervane
