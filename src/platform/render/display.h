/// The screen as the game sees it, and what the game asks of it. The host keeps it in step with the window. Main thread
/// only.
///
/// The 3D picture is drawn at `RenderSize` and scaled to the window. The GUI and pointers use the window's own pixels.
#pragma once

#include "platform/core/maths.h"
#include "platform/core/service.h"

namespace Tervane {

enum class GraphicsApi { OpenGLES3, Vulkan, Metal };

class Display : public Service<Display> {
public:
    double refreshRate = 60.0;  ///< Hz
    int vSyncCount = 1;         ///< vertical blanks a frame; 0 is off
    int targetFrameRate = -1;   ///< frames a second while vertical sync is off; -1 is unlimited
    float bufferScale = 1.0f;   ///< shrinks the picture of cameras that allow dynamic resolution
    GraphicsApi graphicsApi = GraphicsApi::OpenGLES3;
    bool cursorVisible = true;
    bool cursorLocked = false;

    explicit Display(Int2 nativeSize)
        : _nativeW(nativeSize.x), _nativeH(nativeSize.y), _size(nativeSize), _resolution(nativeSize) {}

    /// Pixels of the display, or of the window as it was opened.
    Int2 NativeSize() const { return {_nativeW, _nativeH}; }
    /// Pixels of the window now; at least 1 × 1.
    Int2 Size() const { return _size; }
    int Height() const { return _size.y; }
    void Resize(Int2 size);

    /// The resolution last asked for.
    Int2 Resolution() const { return _resolution; }
    void SetResolution(Int2 resolution) { _resolution = resolution; }
    /// The resolution in the window's shape, so that pixels stay square. It follows a window that is resized, and is
    /// never larger than the window.
    Int2 RenderSize() const;

private:
    int _nativeW;
    int _nativeH;
    Int2 _size;
    Int2 _resolution;
};

}  // namespace Tervane
