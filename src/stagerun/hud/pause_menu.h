#pragma once

#include <optional>

namespace Tervane {

class Gui;
struct VirtualCanvas;

/// In the order of the menu.
enum class PauseAction { Resume, Restart, Recover, ToggleDebug, BugDump, ExitToMenu };

/// The list shown while a run is paused. It finds out what the player chose; the stage screen carries that out.
class PauseMenu {
public:
    /// Highlights the first item.
    void Open() { _pauseMenuIndex = 0; }
    PauseAction Highlighted() const { return static_cast<PauseAction>(_pauseMenuIndex); }

    /// Reads this frame's keys and gamepad.
    std::optional<PauseAction> HandlePauseNavigation(float unscaledDt);
    /// Returns the item that was clicked or tapped.
    std::optional<PauseAction> DrawPauseMenu(Gui& gui, const VirtualCanvas& canvas, bool debugOverlayVisible) const;

private:
    /// -1 up, 1 down or 0.
    int ReadStep();

    int _pauseMenuIndex = 0;
    float _pauseNavCooldown = 0.0f;  ///< s until a held stick or d-pad moves again
};

}  // namespace Tervane
