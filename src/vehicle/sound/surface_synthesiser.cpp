/*
 * Synthesises tyre and ground noise sample by sample from four levels. `Render` smooths the slip
 * and gravel levels, adds up thump, squeal, stone ticks and gravel, and bends the sum through tanh
 * so that it stays bounded. One noise value per sample feeds three of the voices. Filter states,
 * envelopes and phases carry over from buffer to buffer, so one instance must serve one continuous
 * stream.
 */
#include "vehicle/sound/surface_synthesiser.h"

#include "platform/core/maths.h"

namespace Tervane {
namespace {

constexpr float TunedRateHz = 48000.0f;
constexpr float LowestRateHz = 22050.0f;
constexpr float ThumpTriggerRise = 0.14f;  ///< of the impact level, from one buffer to the next
constexpr double ThumpHz = 62.0;
constexpr float SquealThreshold = 0.14f;  ///< of slip
constexpr double SquealDetune = 1.073;    ///< the second tone beats against the first

void LowPass(float& state, float input, float keep) { state = keep * state + (1.0f - keep) * input; }

/// A decaying value would otherwise end among the denormal numbers, which are very slow on some processors.
void FlushToZero(float& value) {
    if (value < 1e-9f) value = 0.0f;
}

}  // namespace

// The per-sample factors are tuned at 48000 Hz and converted to keep their timing in seconds. At
// 24000 Hz the smoothing doubles to 0.0044 and the decays are squared, as each sample lasts twice
// as long.
SurfaceSynthesiser::SurfaceSynthesiser(float outputRateHz)
    : _sampleRate(std::max(outputRateHz, LowestRateHz)),
      _smoothing(Clamp(0.0022f * TunedRateHz / _sampleRate, 0.0005f, 0.02f)),
      _tickDecay(std::pow(0.9945f, TunedRateHz / _sampleRate)),
      _thumpDecay(std::pow(0.998f, TunedRateHz / _sampleRate)) {}

void SurfaceSynthesiser::Render(const SurfaceLevels& levels, float duck, std::span<float> interleaved, int channels) {
    // A rise from 0.3 to 0.5 sets off a thump, unless the last one still rings at 0.5 or more. A
    // level that stays high gives no second thump, as the comparison is with the previous buffer.
    if (levels.suspImpact > _prevSuspTrigger + ThumpTriggerRise && levels.suspImpact > _thumpEnv) {
        _thumpPhase = 0.0;
        _thumpEnv = std::min(levels.suspImpact, 1.0f);
    }
    _prevSuspTrigger = levels.suspImpact;

    for (std::size_t i = 0; i + channels <= interleaved.size(); i += channels) {
        const float noise = NextNoise();
        _sTarmacSlip += _smoothing * (levels.tarmacSlip - _sTarmacSlip);
        _sLooseSlip += _smoothing * (levels.looseSlip - _sLooseSlip);
        _sFrontArchGravel += _smoothing * (levels.frontArchGravel - _sFrontArchGravel);
        const float sum = Thump() + Squeal(noise) + StoneTicks(noise) + Gravel(noise);
        std::fill_n(&interleaved[i], channels, duck * 0.92f * std::tanh(0.85f * sum));
    }
    for (float* value : {&_sTarmacSlip, &_sLooseSlip, &_sFrontArchGravel, &_archTickEnv, &_thumpEnv}) {
        FlushToZero(*value);
    }
}

// A xorshift generator: a state of zero would stay zero for good, so the seed must not be zero.
// The low 16 bits give values from -1 to just under 1.
float SurfaceSynthesiser::NextNoise() {
    _rngState ^= _rngState << 13;
    _rngState ^= _rngState >> 17;
    _rngState ^= _rngState << 5;
    return static_cast<float>(_rngState & 0xFFFF) / 32768.0f - 1.0f;
}

float SurfaceSynthesiser::Gravel(float noise) {
    const float keep = 0.9f - 0.05f * _sLooseSlip;
    LowPass(_gravelLp1, noise, keep);
    LowPass(_gravelLp2, _gravelLp1, keep);
    return 0.24f * _sLooseSlip * _gravelLp2;
}

float SurfaceSynthesiser::StoneTicks(float noise) {
    // The chance is drawn for each sample from the state that `NextNoise` has just advanced. At a
    // level of 1 it is 18 in 32768, or about 26 stones a second at 48000 Hz.
    const bool stoneHits =
        _sFrontArchGravel > 0.06f && static_cast<int>(_rngState & 0x7FFF) < ToInt(18.0f * _sFrontArchGravel);
    if (stoneHits) _archTickEnv = std::min(1.0f, _archTickEnv + 0.28f + 0.36f * _sFrontArchGravel);
    LowPass(_pebbleLp, noise, 0.78f);
    _archTickEnv *= _tickDecay;
    return 0.14f * _archTickEnv * _pebbleLp;
}

float SurfaceSynthesiser::Squeal(float noise) {
    // The first tone climbs from 680 Hz to 920 Hz as the slip goes from 0 to 1.
    const double frequency = 680.0 + 240.0 * _sTarmacSlip;
    const float tones = Oscillate(_squealPhase, frequency) + Oscillate(_squealPhase2, SquealDetune * frequency);
    LowPass(_squealLp, noise, 0.84f);
    return 0.14f * InverseLerp(SquealThreshold, 1.0f, _sTarmacSlip) * (0.38f * _squealLp + 0.62f * tones / 2.0f);
}

float SurfaceSynthesiser::Thump() {
    const float thump = 0.18f * _thumpEnv * Oscillate(_thumpPhase, ThumpHz);
    _thumpEnv *= _thumpDecay;
    return thump;
}

float SurfaceSynthesiser::Oscillate(double& phase, double frequencyHz) const {
    phase += frequencyHz / _sampleRate;
    // One subtraction is enough while the frequency stays below the sample rate. Wrapping keeps
    // the phase small, so the float passed to the sine stays precise.
    if (phase >= 1.0) phase -= 1.0;
    return std::sin(Tau * static_cast<float>(phase));
}

}  // namespace Tervane
