#include "platform/render/renderer.h"

#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/environment.h"
#include "platform/render/frame_uniforms.h"
#include "platform/render/gl/device_backlog.h"
#include "platform/render/gl/gui_pass.h"
#include "platform/render/gl/picture_copy.h"
#include "platform/render/gl/render_target.h"
#include "platform/render/gl/shadow_pass.h"
#include "platform/render/gl/sky_pass.h"
#include "platform/render/gl/software_device.h"
#include "platform/render/gl/surface_pass.h"
#include "platform/render/gl/visible_set.h"

namespace Tervane {
namespace {

constexpr GLuint WindowFramebuffer = 0;
/// Frames handed to the device and not yet drawn. A swap chain would stop the program there too, but not every
/// window has one that waits.
constexpr int MostFramesAhead = 2;
constexpr Color Backdrop{0.05f, 0.06f, 0.08f};

Int2 PictureSize(const Camera& camera) {
    const Display& display = The<Display>();
    const Vec2 size = Vec2(display.RenderSize()) * (camera.allowDynamicResolution ? display.bufferScale : 1.0f);
    return {std::max(RoundToInt(size.x), 1), std::max(RoundToInt(size.y), 1)};
}

const RenderTarget& Reshape(std::optional<RenderTarget>& target, const RenderTarget::Format& format) {
    if (!target || target->GetFormat() != format) target.emplace(format);
    return *target;
}

bool WindowHasDepth() {
    glBindFramebuffer(GL_FRAMEBUFFER, WindowFramebuffer);
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    // Too few bits would show far hills through near ones.
    return bits >= 24;
}

}  // namespace

/// A frame is: shadow maps, opaque surfaces, sky, blended surfaces, all at the render size; that picture copied to the
/// screen, scaled and smoothed on the way, unless it could be drawn there as it is; and the GUI at the screen's own
/// size.
class Renderer::Passes {
public:
    FrameStats stats;

    Passes() {
        glClearColor(Backdrop.r, Backdrop.g, Backdrop.b, Backdrop.a);
        glDepthFunc(GL_LEQUAL);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glBindBufferBase(GL_UNIFORM_BUFFER, FrameBlockBinding, _frameBlock.Id());
    }

    /// `screen` has a depth buffer of its own when `screenDepth` names it.
    void DrawScreen(GLuint screen, GLenum screenDepth, bool canMultisample) {
        const Int2 size = The<Display>().Size();
        const Camera* camera = The<RenderScene>().ShownCamera();
        stats = {};
        _assets.DropUnused();

        bool drawnStraight = false;
        if (camera) {
            const int antiAliasing = The<QualitySettings>().antiAliasing;
            const int samples = canMultisample ? antiAliasing : 0;
            const Int2 pictureSize = PictureSize(*camera);
            // Drawn straight onto the screen where the picture would only be copied there as it is: that saves the
            // copy, and a software device need not finish the scene before the GUI goes over it.
            drawnStraight = screenDepth != GL_NONE && antiAliasing == 0 && pictureSize == size;
            if (drawnStraight) {
                _picture.reset();
                DrawScene(*camera, screen, size, screenDepth);
            } else {
                const RenderTarget& picture = Reshape(_picture, {pictureSize, samples, true});
                DrawScene(*camera, picture.Framebuffer(), pictureSize, GL_DEPTH_ATTACHMENT);
                Present(picture, screen, size);
            }
        }
        DrawInto(screen, size);
        // Unused in this frame, so a phone need not load or store it.
        if (screenDepth != GL_NONE && !drawnStraight) glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &screenDepth);
        if (!camera) glClear(GL_COLOR_BUFFER_BIT);
        _gui.Draw(The<Gui>().GetDrawList(), stats);
        _assets.DropSpareTextures();
        ReportErrors();
        _frames.Mark();
    }

private:
    void DrawScene(const Camera& camera, GLuint framebuffer, Int2 size, GLenum depth) {
        const QualityLevel& quality = The<QualitySettings>();
        const SceneView view(camera, The<RenderScene>().Sun(), quality);
        const FrameUniforms uniforms = GatherFrameUniforms(camera, view, size);
        Upload(_frameBlock, GL_UNIFORM_BUFFER, std::span(&uniforms, 1), GL_STREAM_DRAW);
        _visible.Gather(The<RenderScene>(), view);

        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        _shadows.Draw(view, _visible.casters, stats);

        DrawInto(framebuffer, size);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _surfaces.Begin(view, quality);
        _surfaces.Draw(_visible.seen, _visible.seen.OpaqueBatches(), stats);
        if (const auto& sky = The<Environment>().skyMaterial) _sky.Draw(*sky, stats);
        _surfaces.Draw(_visible.seen, _visible.seen.BlendedBatches(), stats);
        // Spares a phone from writing the depth out to memory.
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }

    void Present(const RenderTarget& picture, GLuint framebuffer, Int2 size) {
        const RenderTarget::Format& format = picture.GetFormat();
        const RenderTarget* shown = &picture;
        if (format.samples > 0) {
            shown = &Reshape(_resolved, {format.size});
            picture.CopyTo(shown->Framebuffer(), format.size);
        }
        // A shader of our own: some drivers build one for their first copy between framebuffers, which takes longer
        // than a frame.
        const bool filtersEdges = format.samples == 0 && The<QualitySettings>().antiAliasing > 0;
        if (!_copy || _copy->FiltersEdges() != filtersEdges) _copy.emplace(filtersEdges);
        DrawInto(framebuffer, size);
        _copy->Draw(*shown, size, stats);
    }

    /// Only the first is logged: a fault that happens once happens every frame.
    void ReportErrors() {
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR && !std::exchange(_errorReported, true)) Log::Error("[RENDER] GL error {:#x}", error);
    }

    DeviceAssets _assets;
    VisibleSet _visible{_assets};
    ShadowPass _shadows;
    SurfacePass _surfaces{_assets};
    SkyPass _sky{_assets};
    GuiPass _gui{_assets};
    GlBuffer _frameBlock;
    std::optional<PictureCopy> _copy;
    std::optional<RenderTarget> _picture;
    std::optional<RenderTarget> _resolved;
    DeviceBacklog _frames{MostFramesAhead};
    bool _errorReported = false;
};

Renderer::Renderer()
    : canMultisample(!IsSoftwareDevice()), _windowHasDepth(WindowHasDepth()), _passes(std::make_unique<Passes>()) {}

Renderer::~Renderer() = default;

void Renderer::DrawFrame() {
    _passes->DrawScreen(WindowFramebuffer, _windowHasDepth ? GL_DEPTH : GL_NONE, canMultisample);
}

std::shared_ptr<Texture> Renderer::Capture() {
    // Given a depth buffer only when the window has one, so that a capture takes the same path as the window's frame.
    const RenderTarget screen({The<Display>().Size(), 0, _windowHasDepth});
    _passes->DrawScreen(screen.Framebuffer(), _windowHasDepth ? GL_DEPTH_ATTACHMENT : GL_NONE, canMultisample);
    return screen.Read();
}

std::shared_ptr<Texture> Renderer::ReadWindow() const { return ReadPicture(WindowFramebuffer, The<Display>().Size()); }

void Renderer::WaitUntilDrawn() const { glFinish(); }

const FrameStats& Renderer::LastFrame() const { return _passes->stats; }

int Renderer::DeviceObjectCount() { return liveGlObjects; }

}  // namespace Tervane
