#include "platform/host/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/core/log.h"

namespace Tervane {
namespace {

/// Hz, for a display that does not say.
constexpr double UsualRefreshRate = 60.0;

void ChooseVideoDrivers(bool offScreen) {
#ifdef SDL_VIDEO_DRIVER_X11
    // Left to itself, SDL falls back on a driver that shows nothing, and the game would run on unseen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,KMSDRM");
#endif
    if (offScreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

bool StartVideo(bool offScreen) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    ChooseVideoDrivers(offScreen);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Log::Error("No display is available: {}", SDL_GetError());
    return false;
}

SDL_Window* CreateWindow(const WindowOptions& options, int depthBits) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);

    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    const Int2 size = options.size.value_or(Int2(desktop.w, desktop.h));
    const Uint32 mode = options.size ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | mode);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (!StartVideo(options.offScreen)) return nullptr;
    // With a depth buffer, the scene can be drawn straight into the window when nothing is to be done to the picture
    // after. A device that offers none still gets a window: the renderer then draws off screen and copies.
    for (const int depthBits : {24, 0}) {
        SDL_Window* window = CreateWindow(options, depthBits);
        if (SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr) {
            return std::make_unique<Window>(window, context);
        }
        if (window) SDL_DestroyWindow(window);
    }
    Log::Error("OpenGL ES 3.0 is not available: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

Window::~Window() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Int2 Window::PixelSize() const {
    Int2 size(0);
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

float Window::PixelsPerPoint() const {
    int points = 0;
    SDL_GetWindowSize(_window, &points, nullptr);
    return points > 0 ? static_cast<float>(PixelSize().x) / static_cast<float>(points) : 1.0f;
}

double Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode);
    return mode.refresh_rate > 0 ? mode.refresh_rate : UsualRefreshRate;
}

bool Window::IsMinimised() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0; }

std::string Window::GraphicsDevice() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

bool Window::SetSwapInterval(int blanks) { return SDL_GL_SetSwapInterval(blanks) == 0; }

void Window::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace Tervane
