/*
 * Advances the clocks once per frame, then lets fixed steps catch up with scaled time.
 */
#include "platform/scene/game_clock.h"

#include "platform/core/maths.h"

namespace Tervane {

float GameClock::StepFraction() const { return Clamp01(static_cast<float>((_time - _fixedTime) / fixedStep)); }

void GameClock::BeginFrame(float elapsedSeconds) {
    ++_frameCount;
    _unscaledDeltaTime = Clamp(elapsedSeconds, 0.0f, MaxFrameTime);
    _deltaTime = _unscaledDeltaTime * timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
}

bool GameClock::NextFixedStep() {
    // From zero, a 0.05 s frame yields steps at 0.02 and 0.04, then false.
    _inFixedStep = _deltaTime > 0.0f && _fixedTime + fixedStep <= _time;
    if (_inFixedStep) _fixedTime += fixedStep;
    return _inFixedStep;
}

}  // namespace Tervane
