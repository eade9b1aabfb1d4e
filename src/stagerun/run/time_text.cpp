/*
 * Turns seconds into text, with one shared reading that splits off the minutes after rounding has
 * been allowed for.
 */
#include "stagerun/run/time_text.h"

#include "platform/core/format.h"

namespace Tervane {
namespace {

constexpr float Minute = 60.0f;     ///< s
constexpr float NoGapUpTo = 0.05f;  ///< s

struct ClockReading {
    int minutes = 0;
    std::string seconds;
};

/// Seconds that round up to 60 carry into the minutes.
ClockReading Read(float sec, Pattern<float> secondsPattern) {
    // Negative times read as zero.
    sec = std::max(sec, 0.0f);
    const ClockReading reading{ToInt(sec / Minute), Format(secondsPattern, std::fmod(sec, Minute))};
    // The test is on the text, as only the pattern decides the rounding: 119.97 s with one decimal
    // gives 1 and "60.0", which becomes 2 and "00.0".
    if (!reading.seconds.starts_with("60")) return reading;
    return {reading.minutes + 1, Format(secondsPattern, 0.0f)};
}

}  // namespace

std::string FormatTime(float sec) {
    const ClockReading reading = Read(sec, "{:04.1f}");
    return Format("{:02}:{}", reading.minutes, reading.seconds);
}

std::string FormatClock(float sec) {
    const ClockReading reading = Read(sec, "{:06.3f}");
    return Format("{:02}:{}", reading.minutes, reading.seconds);
}

// A negative number brings its own sign, so only the plus is added.
std::string FormatDelta(float deltaSec) { return Format("{}{:.1f}s", deltaSec >= 0.0f ? "+" : "", deltaSec); }

std::string FormatGap(float gap) {
    // Gaps of up to 0.05 s are written as "+0.0s".
    if (gap < Minute) return FormatDelta(gap <= NoGapUpTo ? 0.0f : gap);
    const ClockReading reading = Read(gap, "{:04.1f}");
    return Format("+{}:{}", reading.minutes, reading.seconds);
}

}  // namespace Tervane
