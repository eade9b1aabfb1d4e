/// Keeps `Input`'s gamepads and joysticks in step with the ones plugged in, and drives their motors. Main thread only.
#pragma once

#include <map>
#include <memory>

union SDL_Event;

namespace Tervane {

class ControllerHub {
public:
    ControllerHub();
    ~ControllerHub();

    /// Acts on a controller's event and ignores any other.
    void Handle(const SDL_Event& event);
    /// Passes on the motor speeds that the game has set. Call it every frame: the motors stop by themselves otherwise.
    void SendRumble();

private:
    class Connection;

    std::map<int, std::unique_ptr<Connection>> _connections;  ///< by SDL's instance id
};

}  // namespace Tervane
