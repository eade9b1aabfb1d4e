/// Anti-aliasing after the fact: copies a picture to the bound framebuffer, blurring its hard edges along their length.
#pragma once

#include "platform/render/gl/program.h"
#include "platform/render/gl/render_target.h"
#include "platform/render/renderer.h"

namespace Tervane {

class EdgeFilter {
public:
    void Draw(const RenderTarget& picture, FrameStats& stats) const;

private:
    Program _program{"edges"};
    GlVertexArray _noVertices;
};

}  // namespace Tervane
