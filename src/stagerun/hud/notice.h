#pragma once

#include <string>

namespace Tervane {

/// A text that stays on the screen for a while. It runs on unscaled time, so a pause does not hold it.
struct Notice {
    std::string text;
    float timer = 0.0f;  ///< s left

    bool IsShown() const { return timer > 0.0f && !text.empty(); }
    void Age(float unscaledDt) {
        if (timer > 0.0f) timer -= unscaledDt;
    }
};

}  // namespace Tervane
