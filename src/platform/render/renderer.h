/// Draws the scene and the GUI with OpenGL ES 3.0. Main thread only.
///
/// It exists only while there are graphics: whoever owns the GL context makes it, with the context current and the
/// engine running, and destroys it before either. It keeps nothing that the game could not give it again.
#pragma once

#include <memory>

#include "platform/assets/texture.h"
#include "platform/core/service.h"

namespace Tervane {

/// What one frame asked of the device, over all passes.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;

    void CountDraw(int indexCount) {
        ++drawCalls;
        triangles += indexCount / 3;
    }
};

class Renderer : public Service<Renderer> {
public:
    /// Whether anti-aliasing takes several samples a pixel. Graphics hardware does that almost for free; in software it
    /// more than doubles a frame's cost, so there edges are smoothed in the finished picture instead.
    bool canMultisample;

    Renderer();
    ~Renderer();

    /// Draws the current frame into the window's framebuffer. Where that has a depth buffer, and the picture needs
    /// neither scaling nor smoothing, the scene is drawn there directly.
    void DrawFrame();
    /// Draws the current frame off screen and reads it back.
    std::shared_ptr<Texture> Capture();
    /// The frame last drawn into the window, read before it is presented.
    std::shared_ptr<Texture> ReadWindow() const;
    /// Blocks until the device has drawn everything, for those who time frames.
    void WaitUntilDrawn() const;

    const FrameStats& LastFrame() const;
    /// Buffers, textures, programs and the like that exist on the device now.
    static int DeviceObjectCount();
    /// For how many frames the large buffers of a dropped mesh are kept, for the next mesh that needs as much.
    static constexpr int SpareBufferFrames = 600;

private:
    class Passes;

    bool _windowHasDepth;
    std::unique_ptr<Passes> _passes;
};

}  // namespace Tervane
