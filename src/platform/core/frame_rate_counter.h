/// The frame rate as the player is shown it: counted over a quarter of a second, so that it can be read.
#pragma once

#include "platform/core/maths.h"

namespace Tervane {

class FrameRateCounter {
public:
    /// Frames a second; 0 until the first count is in.
    int Value() const { return _fpsValue; }

    void CountFrame(float unscaledDt) {
        ++_fpsFrames;
        _fpsTimer += unscaledDt;
        if (_fpsTimer < Interval) return;

        _fpsValue = RoundToInt(static_cast<float>(_fpsFrames) / _fpsTimer);
        _fpsTimer = 0.0f;
        _fpsFrames = 0;
    }

private:
    static constexpr float Interval = 0.25f;  ///< s

    float _fpsTimer = 0.0f;  ///< s
    int _fpsFrames = 0;
    int _fpsValue = 0;
};

}  // namespace Tervane
