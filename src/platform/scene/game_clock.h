/// Time as the game sees it. The engine advances it once a frame. Main thread only.
#pragma once

#include "platform/core/service.h"

namespace Tervane {

class GameClock : public Service<GameClock> {
public:
    static constexpr float MaxFrameTime = 1.0f / 3.0f;  ///< s; a longer stall is simply lost

    float timeScale = 1.0f;   ///< takes effect with the next frame; at 0 no fixed step runs
    float fixedStep = 0.02f;  ///< s

    bool IsPaused() const { return timeScale <= 0.001f; }

    /// s, scaled; can be 0
    float DeltaTime() const { return _deltaTime; }
    /// s; can be 0
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Scaled seconds since launch. Inside a fixed step, the time of that step.
    float Time() const { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }
    /// Seconds since launch.
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    long long FrameCount() const { return _frameCount; }
    /// How far the frame lies beyond the latest fixed step, in steps (0..1).
    float StepFraction() const;

    void BeginFrame(float elapsedSeconds);
    /// Enters the next fixed step if the frame has time left for one.
    bool NextFixedStep();

private:
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    long long _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Tervane
