/// Carries what happens to the window into `Input`, `Display` and the scene, and the game's wishes for cursor, text
/// input and rumble back out. Main thread only.
#pragma once

#include "platform/host/controller_hub.h"
#include "platform/host/window.h"

namespace Tervane {

class EventPump {
public:
    explicit EventPump(const Window& window);

    /// Call it before each frame. A request to close the window quits the game.
    void Receive();
    /// Call it after each frame.
    void Send();

private:
    void HandleWindow(const SDL_Event& event);
    void HandleKeyboard(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleTouch(const SDL_Event& event);
    void SetPaused(bool paused);

    const Window& _window;
    ControllerHub _controllers;
    bool _paused = false;
    bool _cursorLocked = false;
    std::string _clipboard;  ///< as last exchanged with the system
};

}  // namespace Tervane
