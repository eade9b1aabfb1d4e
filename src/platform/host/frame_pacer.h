/// The real clock of the main loop: measures each frame and holds it to the rate that `Display` asks for. The `Host`
/// owns it; main thread only.
#pragma once

#include <chrono>

namespace Tervane {

class FramePacer {
public:
    /// Seconds since the previous call.
    float Tick();
    /// Sleeps until the frame has lasted 1 / `framesPerSecond`. Does nothing for a rate of 0 or less.
    void WaitForFrameEnd(double framesPerSecond);

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _lastTick = Clock::now();
    Clock::time_point _deadline = Clock::now();
};

}  // namespace Tervane
