#include "platform/render/gl/picture_copy.h"

namespace Tervane {

PictureCopy::PictureCopy(bool filtersEdges)
    : _filtersEdges(filtersEdges), _program("picture", filtersEdges ? "#define FILTER_EDGES\n" : "") {}

void PictureCopy::Draw(const RenderTarget& picture, Int2 size, FrameStats& stats) const {
    if (!_program.Use()) return;
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND}) glDisable(capability);
    glActiveTexture(GL_TEXTURE0 + TextureUnit::MainMap);
    glBindTexture(GL_TEXTURE_2D, picture.ColorTexture());
    // Some drivers copy unfiltered texels at the speed of memory.
    const bool filtered = _filtersEdges || size != picture.GetFormat().size;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glBindVertexArray(_noVertices.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The counts are of what is drawn into the picture and of the passes that change it, not of a plain copy.
    if (_filtersEdges) stats.CountDraw(3);
    // The next frame draws into this texture.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace Tervane
