/*
 * Uploads a draw list's vertices and indices anew for each list it draws, then draws the batches
 * in list order, blended over what the bound framebuffer already holds.
 */
#include "platform/render/gl/gui_pass.h"

namespace Tervane {

GuiPass::GuiPass(DeviceAssets& assets) : _assets(assets) {
    glBindVertexArray(_layout.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    DescribeAttribute<GuiVertex>(Attribute::Position, 2, GL_FLOAT, offsetof(GuiVertex, position));
    DescribeAttribute<GuiVertex>(Attribute::Uv, 2, GL_FLOAT, offsetof(GuiVertex, uv));
    DescribeAttribute<GuiVertex>(Attribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(GuiVertex, color));
}

void GuiPass::Draw(const DrawList& list, FrameStats& stats) {
    if (list.batches.empty() || !_program.Use()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glUniform2f(_size, list.size.x, list.size.y);
    // The index buffer binding is kept in the vertex array, so the array must be bound before the
    // indices are uploaded.
    glBindVertexArray(_layout.Id());
    Upload(_vertices, GL_ARRAY_BUFFER, list.vertices, GL_STREAM_DRAW);
    Upload(_indices, GL_ELEMENT_ARRAY_BUFFER, list.indices, GL_STREAM_DRAW);

    for (const GuiBatch& batch : list.batches) {
        _assets.BindTexture(TextureUnit::MainMap, batch.texture.get(), 0);
        // The offset is in bytes: a batch whose firstIndex is 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       BufferOffset(batch.firstIndex * sizeof(std::uint32_t)));
        stats.CountDraw(batch.indexCount);
    }
}

}  // namespace Tervane
