/// A window and its OpenGL ES 3 context, which is current on the main thread for as long as the window lives.
///
/// It must outlive the engine that draws into it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/maths.h"

struct SDL_Window;

namespace Tervane {

struct WindowOptions {
    std::string title;
    std::optional<Int2> size;  ///< pixels; none is full screen
    bool offScreen = false;    ///< needs no display: for tests and tools
};

class Window {
public:
    /// Null, with one error line saying what is missing, when there is no display or no OpenGL ES 3.
    static std::unique_ptr<Window> Open(const WindowOptions& options);

    Window(SDL_Window* window, void* context) : _window(window), _context(context) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Int2 PixelSize() const;
    /// More than 1 on a dense screen, where the system reports pointers in larger units than pixels.
    float PixelsPerPoint() const;
    /// Hz; 60 when the display does not say.
    double RefreshRate() const;
    bool IsMinimised() const;
    std::string GraphicsDevice() const;

    /// Makes `Present` wait for that many vertical blanks. False when the driver cannot.
    bool SetSwapInterval(int blanks);
    void Present();

private:
    SDL_Window* _window;
    void* _context;
};

}  // namespace Tervane
