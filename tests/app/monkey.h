/// A player who knows nothing of the game: random keys, typing, clicks, wheel turns, touches, and gamepads and
/// joysticks that come and go, all drawn from one seed.
///
/// It only feeds the engine's `Input`, and says how long the coming frame lasts; whoever runs the engine runs the
/// frames. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/maths.h"
#include "platform/core/random.h"
#include "platform/input/controllers.h"
#include "platform/input/key.h"

namespace Tervane {

class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : _random(seed) {}

    /// Does what it does before the coming frame, on a screen of that size in pixels.
    void Act(Int2 screenSize);
    /// s; mostly a steady 60 frames a second, now and then a quicker or a slower one.
    float NextFrameTime();
    /// Forgets the devices of an engine that has gone.
    void Forget() {
        _pads.clear();
        _sticks.clear();
    }

private:
    bool Chance(float probability) { return _random.Next() < probability; }
    int Below(int count) { return _random.Index(count); }
    float Between(float low, float high) { return _random.Range(low, high); }
    /// One of the rows, each as often as its `weight` says.
    template <class Row>
    const Row& PickWeighted(std::span<const Row> rows) {
        int total = 0;
        for (const Row& row : rows) total += row.weight;
        int left = Below(total);
        for (const Row& row : rows) {
            if ((left -= row.weight) < 0) return row;
        }
        return rows.back();
    }
    template <class T>
    T& PickFrom(std::vector<T>& items) {
        return items[Below(static_cast<int>(items.size()))];
    }

    Key PickKey();
    Vec2 AnyPoint(Int2 screenSize);
    Vec2 AnyStick();
    void UseKeyboard();
    void UseMouse(Int2 screenSize);
    void UseTouchscreen(Int2 screenSize);
    void UseGamepad();
    void UseJoystick();
    void PlugOrUnplug();

    Random _random;
    std::vector<std::shared_ptr<Gamepad>> _pads;
    std::vector<std::shared_ptr<Joystick>> _sticks;
};

}  // namespace Tervane
