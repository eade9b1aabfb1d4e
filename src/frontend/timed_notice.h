#pragma once

#include <string>

namespace Tervane {

/// A line of text that goes away by itself.
struct TimedNotice {
    std::string text;
    float secondsLeft = 0.0f;  ///< s, unscaled

    bool IsShown() const { return secondsLeft > 0.0f && !text.empty(); }
    void Tick(float unscaledDt) {
        if (secondsLeft > 0.0f) secondsLeft -= unscaledDt;
    }
};

}  // namespace Tervane
