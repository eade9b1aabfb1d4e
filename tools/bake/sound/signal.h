/// A mono sound being made, and the handful of operations that shape it.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/random.h"

namespace Tervane::Sound {

inline constexpr int SampleRate = 44100;  ///< Hz

constexpr int Samples(float seconds) { return static_cast<int>(seconds * SampleRate); }

/// A curve over time in seconds.
using Curve = std::function<float(float)>;

class Signal {
public:
    std::vector<float> samples;
    /// Its end leads into its beginning. Every operation then carries on round the seam, so the seam cannot be heard.
    bool loops = false;

    Signal(int length, bool loops) : samples(length), loops(loops) {}

    /// Silence and white noise of the same length and kind.
    Signal Blank() const { return {Length(), loops}; }
    Signal Noise(Random& random) const;

    int Length() const { return static_cast<int>(samples.size()); }
    float Seconds() const { return static_cast<float>(Length()) / SampleRate; }
    float Rms() const;

    /// Adds `duration` seconds of a curve, beginning at `start`.
    void Add(float start, float duration, const Curve& curve);
    /// Adds a sine whose frequency in Hz follows a curve.
    void AddTone(const Curve& frequency, float amplitude);

    Signal operator+(const Signal& other) const;
    Signal operator*(const Signal& other) const;
    Signal operator*(float gain) const;
    Signal Shaped(const Curve& envelope) const;

    Signal LowPass(float hertz, float q = 0.707f) const;
    Signal HighPass(float hertz) const;
    Signal BandPass(float hertz, float q) const;
    /// As heard from the open end of a pipe of that length, which sends `reflection` of each wave back inverted.
    Signal ThroughPipe(float metres, float reflection) const;
    /// Rounds off the peaks: at a drive of 1 barely, at 3 to a rasp.
    Signal Saturated(float drive) const;

    Signal WithRms(float rms) const;
    Signal WithPeak(float peak) const;

private:
    Signal Processed(const std::function<float(float)>& step) const;
    Signal Filtered(float hertz, float q, float lowGain, float bandGain, float highGain) const;
};

/// A burst that rises to 1 in `rise` seconds and dies away within about ten times that.
float Burst(float time, float rise);

}  // namespace Tervane::Sound
