/// Draws the sun's shadow cascades side by side into one depth texture, and leaves it bound for the surfaces.
#pragma once

#include <optional>

#include "platform/render/gl/draw_queue.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/software_device.h"
#include "platform/render/scene_view.h"

namespace Tervane {

class ShadowPass {
public:
    /// `casters` holds a queue for each of the view's cascades.
    void Draw(const SceneView& view, std::span<const DrawQueue> casters, FrameStats& stats);

private:
    struct Atlas {
        Int2 size;
        GlTexture depth;
        GlFramebuffer framebuffer;

        explicit Atlas(Int2 size);
    };

    Program _program{"shadow"};
    GLint _toCascade = _program.Location("uToCascade");
    std::optional<Atlas> _atlas;
    FlushPacer _flushes;
};

}  // namespace Tervane
