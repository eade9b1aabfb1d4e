/// Draws the GUI's draw list over the bound framebuffer.
#pragma once

#include "platform/gui/draw_list.h"
#include "platform/render/gl/device_assets.h"
#include "platform/render/gl/program.h"

namespace Tervane {

class GuiPass {
public:
    explicit GuiPass(DeviceAssets& assets);

    void Draw(const DrawList& list, FrameStats& stats);

private:
    DeviceAssets& _assets;
    Program _program{"gui"};
    GLint _size = _program.Location("uSize");
    GlVertexArray _layout;
    GlBuffer _vertices;
    GlBuffer _indices;
};

}  // namespace Tervane
