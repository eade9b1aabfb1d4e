/// A player who knows nothing of the game: random keys, typing, clicks, wheel turns, touches, and gamepads and
/// joysticks that come and go, all drawn from one seed.
///
/// It only feeds the engine's `Input`, and says how long the coming frame lasts; whoever runs the engine runs the
/// frames. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/maths.h"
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
    bool Chance(float probability) { return std::bernoulli_distribution(probability)(_random); }
    int Below(int count) { return std::uniform_int_distribution(0, count - 1)(_random); }
    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(_random); }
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

    std::mt19937 _random;
    std::vector<std::shared_ptr<Gamepad>> _pads;
    std::vector<std::shared_ptr<Joystick>> _sticks;
};

}  // namespace Tervane
