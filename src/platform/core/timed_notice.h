#pragma once

#include <string>

namespace Tervane {

/// A line of text that goes away by itself. It runs on unscaled time, so a pause does not hold it.
struct TimedNotice {
    std::string text;
    float secondsLeft = 0.0f;  ///< s

    bool IsShown() const { return secondsLeft > 0.0f && !text.empty(); }
    void Tick(float unscaledDt) {
        if (secondsLeft > 0.0f) secondsLeft -= unscaledDt;
    }
};

}  // namespace Tervane
