/// Whoever holds the gamepad in an unattended run.
#pragma once

namespace Tervane {

class RallyCarController;

/// Raw gamepad values, before the game's dead zones and curves.
struct PadState {
    float stick = 0.0f;     ///< −1..1
    float throttle = 0.0f;  ///< 0..1
    float brake = 0.0f;     ///< 0..1
    bool handbrake = false;
    bool recover = false;
};

class Driver {
public:
    virtual ~Driver() = default;

    /// Asked once a frame. `time` is the seconds since the controls were released at which the answer takes effect.
    virtual PadState Drive(const RallyCarController& car, float time) = 0;
};

}  // namespace Tervane
