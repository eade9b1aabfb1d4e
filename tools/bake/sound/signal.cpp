/*
 * Generates and processes samples for sounds that either end or loop. Add and AddTone write into
 * the signal itself, while the other operations leave it alone and return a new one, so they can
 * be chained. Filters, pipe and saturation all pass through Processed, which feeds a step function
 * one sample at a time and settles its state first if the signal loops.
 */
#include "bake/sound/signal.h"

#include <numeric>

#include "platform/core/maths.h"

namespace Tervane::Sound {
namespace {

constexpr float SoundSpeedInExhaust = 480.0f;  ///< m/s; the gas is hot

float TimeOf(int sample) { return static_cast<float>(sample) / SampleRate; }

}  // namespace

// With x = time / rise this is x·e^(1-x), which peaks at exactly 1 when x is 1. Zero before the
// start lets callers delay a burst by subtracting from the time.
float Burst(float time, float rise) { return time <= 0.0f ? 0.0f : time / rise * std::exp(1.0f - time / rise); }

Signal Signal::Noise(Random& random) const {
    Signal noise = Blank();
    for (float& sample : noise.samples) sample = random.Range(-1.0f, 1.0f);
    return noise;
}

float Signal::Rms() const {
    const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    return static_cast<float>(std::sqrt(energy / Length()));
}

void Signal::Add(float start, float duration, const Curve& curve) {
    // Starts at the first sample not before `start`: 0.002 s is 88.2 samples, so 89. A loop wraps
    // what runs past its end round to the beginning, with the curve's time running on; otherwise
    // it is dropped.
    for (int i = CeilToInt(start * SampleRate); i < Samples(start + duration); ++i) {
        if (loops || (i >= 0 && i < Length())) samples[WrapIndex(i, Length())] += curve(TimeOf(i) - start);
    }
}

void Signal::AddTone(const Curve& frequency, float amplitude) {
    std::vector<double> phases(samples.size());
    double cycles = 0.0;
    // Adding up the frequency keeps the phase continuous while the pitch glides; multiplying
    // frequency by time would not.
    for (int i = 0; i < Length(); ++i) phases[i] = cycles += static_cast<double>(frequency(TimeOf(i))) / SampleRate;
    // A loop must hold whole cycles to join up, so 10.3 cycles are squeezed into 10 at a slightly
    // lower pitch. The last sample then completes a turn and the first is one step into the next.
    const double stretch = loops ? std::round(cycles) / cycles : 1.0;
    for (int i = 0; i < Length(); ++i) {
        samples[i] += amplitude * std::sin(Tau * static_cast<float>(std::fmod(phases[i] * stretch, 1.0)));
    }
}

Signal Signal::operator+(const Signal& other) const {
    Signal sum = *this;
    // Stops at the shorter of the two, so operands should have equal lengths.
    std::ranges::transform(samples, other.samples, sum.samples.begin(), std::plus());
    return sum;
}

Signal Signal::operator*(const Signal& other) const {
    Signal product = *this;
    std::ranges::transform(samples, other.samples, product.samples.begin(), std::multiplies());
    return product;
}

Signal Signal::operator*(float gain) const {
    return Shaped([gain](float) { return gain; });
}

Signal Signal::Shaped(const Curve& envelope) const {
    Signal shaped = *this;
    // Time counts from the first sample and does not wrap, so on a loop the envelope must itself
    // meet at the seam.
    for (int i = 0; i < Length(); ++i) shaped.samples[i] *= envelope(TimeOf(i));
    return shaped;
}

Signal Signal::LowPass(float hertz, float q) const { return Filtered(hertz, q, 1.0f, 0.0f, 0.0f); }

Signal Signal::HighPass(float hertz) const { return Filtered(hertz, 0.707f, 0.0f, 0.0f, 1.0f); }

// The band output peaks at q, so a gain of 1 / q keeps the centre at level 1 however narrow the
// band.
Signal Signal::BandPass(float hertz, float q) const { return Filtered(hertz, q, 0.0f, 1.0f / q, 0.0f); }

Signal Signal::ThroughPipe(float metres, float reflection) const {
    // A 2.5 m pipe gives 459 samples, about 10.4 ms. As the echo returns inverted, the lowest
    // resonance lies near 48 Hz, half of one over that time.
    std::vector<float> roundTrip(Samples(2.0f * metres / SoundSpeedInExhaust));
    std::size_t cursor = 0;
    float returning = 0.0f;
    return Processed([&](float input) {
        // High notes escape from the open end; only the low ones come back.
        returning = Lerp(returning, roundTrip[cursor], 0.3f);
        // The slot has just been read as the output of one round trip ago, so it can now take the
        // new one.
        const float output = roundTrip[cursor] = input - reflection * returning;
        cursor = (cursor + 1) % roundTrip.size();
        return output;
    });
}

Signal Signal::Saturated(float drive) const {
    // Scales by the RMS first, so the distortion depends on the drive and not on how loud the
    // input was.
    const float gain = drive * 0.4f / Rms();
    return Processed([gain](float input) { return std::tanh(input * gain); });
}

Signal Signal::WithRms(float rms) const {
    const float present = Rms();
    return present > 0.0f ? *this * (rms / present) : *this;
}

Signal Signal::WithPeak(float peak) const {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return *this * (peak / std::max(-lowest, highest));
}

Signal Signal::Processed(const std::function<float(float)>& step) const {
    // A loop is run through twice, so that the second time begins in the state in which it ends.
    if (loops) std::ranges::for_each(samples, std::ref(step));
    Signal output = *this;
    for (float& sample : output.samples) sample = step(sample);
    return output;
}

/// A state-variable filter, which gives its low, band and high parts at once.
Signal Signal::Filtered(float hertz, float q, float lowGain, float bandGain, float highGain) const {
    // The tangent makes the cutoff land on `hertz` in sampled time; it must stay below half the
    // sample rate.
    const float g = std::tan(Pi * hertz / SampleRate);
    float bandState = 0.0f;
    float lowState = 0.0f;
    return Processed([&](float input) {
        // Solves high + band / q + low = input for `high`, since band and low depend on it within
        // the same sample.
        const float high = (input - (g + 1.0f / q) * bandState - lowState) / (1.0f + g * (g + 1.0f / q));
        const float band = g * high + bandState;
        const float low = g * band + lowState;
        bandState = g * high + band;
        lowState = g * band + low;
        return lowGain * low + bandGain * band + highGain * high;
    });
}

}  // namespace Tervane::Sound
