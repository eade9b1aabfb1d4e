/// The mouse and the touch screen. Positions are window pixels from the bottom left. `Input` holds them, shared with
/// whoever feeds them; main thread only.
#pragma once

#include "platform/core/maths.h"
#include "platform/input/input_device.h"

namespace Tervane {

/// One change of the mouse's left button or of a finger, for readers that need each of them in order.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    static constexpr int MouseId = -1;

    Kind kind = Kind::Move;
    int id = MouseId;  ///< or a touch's id
    Vec2 position{0.0f};
};

class PointerDevice : public InputDevice {
public:
    /// This frame's, in the order they happened.
    std::span<const PointerEvent> Events() const { return _events; }

    void BeginFrame() override;

protected:
    using InputDevice::InputDevice;

    void Report(PointerEvent event);

private:
    std::vector<PointerEvent> _events;
    std::vector<PointerEvent> _pending;
};

enum class MouseButton { Left, Middle, Right };

class Mouse : public PointerDevice {
public:
    Mouse();

    Vec2 Position() const { return _position; }
    /// This frame's movement in pixels, y up. A locked cursor has it too.
    Vec2 Delta() const { return _frame.delta; }
    /// This frame's wheel notches; away from the player is positive.
    float Scroll() const { return _frame.scroll; }
    bool IsHeld(MouseButton button) const { return _buttons[static_cast<std::size_t>(button)].IsHeld(); }
    bool WasPressed(MouseButton button) const { return _buttons[static_cast<std::size_t>(button)].WasPressed(); }

    void Move(Vec2 position, Vec2 delta = Vec2(0.0f));
    void Set(MouseButton button, bool down);
    void Turn(float notches) { _pending.scroll += notches; }

    void BeginFrame() override;
    void Release() override;

private:
    struct Motion {
        Vec2 delta{0.0f};
        float scroll = 0.0f;
    };

    Vec2 _position{-1.0f};
    Motion _frame;
    Motion _pending;
};

enum class TouchPhase { Began, Held, Ended };

struct Touch {
    int id = 0;
    Vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;

    bool InProgress() const { return phase != TouchPhase::Ended; }
};

class Touchscreen : public PointerDevice {
public:
    Touchscreen();

    /// Even the briefest tap is listed for one frame as `Began` and for the next as `Ended`.
    std::span<const Touch> Touches() const { return _touches; }

    /// Puts a finger down, or moves it if it is down already. `id` is not negative.
    void Press(int id, Vec2 position);
    void Lift(int id);

    void BeginFrame() override;
    void Release() override;

private:
    struct Finger {
        Touch touch;
        bool lifted = false;
    };

    Finger* FindDown(int id);
    void End(Finger& finger, PointerEvent::Kind kind);

    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
};

}  // namespace Tervane
