/*
 * Draws the depth of the shadow casters, one cascade after another, into an atlas that is kept
 * between frames and rebuilt when its size changes. Draw relies on its caller to have turned on
 * depth testing and depth writes. It leaves the atlas framebuffer and the last cascade's viewport
 * current, so the caller must select its own target afterwards.
 */
#include "platform/render/gl/shadow_pass.h"

#include "platform/render/gl/render_target.h"

namespace Tervane {
namespace {

// Casters are pushed away from the sun by their slope across as many texels as the filter reaches, which keeps a
// surface from shadowing itself.
constexpr float HardSlopeBias = 1.6f;
constexpr float SoftSlopeBias = 2.6f;
constexpr float ConstantBias = 2.0f;  // steps of the depth buffer

}  // namespace

ShadowPass::Atlas::Atlas(Int2 size) : size(size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    AttachTexture(depth, GL_DEPTH_COMPONENT16, size, GL_DEPTH_ATTACHMENT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // AttachTexture left the texture on the first unit. It moves to the shadow unit only when an
    // atlas is built, not in each frame, so that unit must not be used for anything else.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0 + TextureUnit::ShadowMap);
    glBindTexture(GL_TEXTURE_2D, depth.Id());
}

void ShadowPass::Draw(const SceneView& view, std::span<const DrawQueue> casters, FrameStats& stats) {
    if (view.cascades.empty()) return;
    const int count = static_cast<int>(view.cascades.size());
    const Int2 size(view.shadowMapSize * count, view.shadowMapSize);
    if (!_atlas || _atlas->size != size) _atlas.emplace(size);

    glBindFramebuffer(GL_FRAMEBUFFER, _atlas->framebuffer.Id());
    glClear(GL_DEPTH_BUFFER_BIT);
    // The clear comes before this check, so that without a usable program the map is empty instead
    // of holding old shadows.
    if (!_program.Use()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(view.softShadows ? SoftSlopeBias : HardSlopeBias, ConstantBias);
    for (int cascade = 0; cascade < count; ++cascade) {
        // With two cascades of 1024 texels the atlas is 2048 by 1024, and the second cascade
        // starts at x = 1024.
        glViewport(cascade * view.shadowMapSize, 0, view.shadowMapSize, view.shadowMapSize);
        glUniformMatrix4fv(_toCascade, 1, GL_FALSE, &view.cascades[cascade].toClip[0].x);
        for (const Batch& batch : casters[cascade].OpaqueBatches()) {
            casters[cascade].Draw(batch, stats);
            _flushes.Count(batch.Triangles());
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace Tervane
