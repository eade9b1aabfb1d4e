/// Copies a picture to the bound framebuffer, scaled to fit it. The edge filter anti-aliases after the fact on the way:
/// it blurs the picture's hard edges along their length.
#pragma once

#include "platform/render/gl/program.h"
#include "platform/render/gl/render_target.h"
#include "platform/render/renderer.h"

namespace Tervane {

class PictureCopy {
public:
    explicit PictureCopy(bool filtersEdges);

    bool FiltersEdges() const { return _filtersEdges; }
    /// Into the bound framebuffer, of `size` pixels.
    void Draw(const RenderTarget& picture, Int2 size, FrameStats& stats) const;

private:
    bool _filtersEdges;
    Program _program;
    GlVertexArray _noVertices;
};

}  // namespace Tervane
