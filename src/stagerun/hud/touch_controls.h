#pragma once

#include <array>
#include <set>

#include "platform/core/rect.h"

namespace Tervane {

class Gui;
struct VirtualCanvas;

/// The on-screen driving buttons. They act while held, by any number of fingers or else by the mouse, so they read
/// the input themselves rather than through the GUI, and write the car's touch channel.
class TouchControls {
public:
    enum Button { SteerLeft, SteerRight, Gas, Brake, Handbrake, Camera, Reset, ButtonCount };
    using Rects = std::array<Rect, ButtonCount>;

    /// In canvas units.
    static Rects GetTouchRects(float canvasWidth, float canvasHeight);

    /// Buttons that are not `enabled` hold the channel at rest.
    void UpdateTouchInputs(bool enabled);
    void DrawTouchOverlay(Gui& gui, const VirtualCanvas& canvas) const;

private:
    /// What all the fingers together ask of the car in one frame.
    struct Held {
        int steer = 0;  ///< fingers on the right button less those on the left
        bool gas = false;
        bool brake = false;
        bool handbrake = false;
    };

    void ReadFingers(const VirtualCanvas& canvas);
    void ReadMouse(const VirtualCanvas& canvas);
    /// Adds one pointer. Returns true when it is on a button that acts once; that acts only if `mayFire`.
    bool Hold(const VirtualCanvas& canvas, Vec2 pointer, bool mayFire);

    Held _held;
    bool _touchCamHeld = false;
    bool _touchResetHeld = false;
    std::set<int> _seenOneShotTouchIds;  ///< fingers that have fired the camera or the reset, and are still down
};

}  // namespace Tervane
