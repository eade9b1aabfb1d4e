#include "platform/host/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace Tervane {

float FramePacer::Tick() {
    const Clock::time_point now = Clock::now();
    return std::chrono::duration<float>(now - std::exchange(_lastTick, now)).count();
}

void FramePacer::WaitForFrameEnd(double framesPerSecond) {
    if (framesPerSecond <= 0.0) return;
    // Counting from the previous deadline lets one frame make up for the last one's oversleeping. A slow frame is not
    // made up for, or the next ones would race.
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    _deadline = std::max(_deadline + frame, Clock::now());
    std::this_thread::sleep_until(_deadline);
}

}  // namespace Tervane
