/*
 * Draws the picture through the filter program as a single triangle, or nothing if the program
 * can't be used.
 */
#include "platform/render/gl/edge_filter.h"

namespace Tervane {

void EdgeFilter::Draw(const RenderTarget& picture, FrameStats& stats) const {
    if (!_program.Use()) return;
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND}) glDisable(capability);
    glActiveTexture(GL_TEXTURE0 + TextureUnit::MainMap);
    glBindTexture(GL_TEXTURE_2D, picture.ColorTexture());
    // Has no attributes enabled, unlike the default vertex array that meshes share.
    glBindVertexArray(_noVertices.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.CountDraw(3);
    // The next frame draws into this texture.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace Tervane
