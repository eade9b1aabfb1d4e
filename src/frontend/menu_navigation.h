#pragma once

namespace Tervane {

class Gamepad;
class MenuFlow;

/// Steers the menu by keyboard and gamepad. Clicks and taps are the screens' business. Main thread only.
///
/// A key acts once per press. A held stick or d-pad repeats.
class MenuNavigation {
public:
    /// What the player asked for in one frame.
    struct Request {
        int vertical = 0;    ///< 1 up, -1 down
        int horizontal = 0;  ///< -1 left, 1 right
        bool confirm = false;
        bool back = false;
    };

    /// `unscaledDt` is in seconds.
    void Update(MenuFlow& menu, float unscaledDt);

private:
    Request ReadRequest(float unscaledDt);
    void ReadDirections(const Gamepad& pad, Request& request);

    float _navCooldown = 0.0f;  ///< s until the gamepad's directions count again
};

}  // namespace Tervane
