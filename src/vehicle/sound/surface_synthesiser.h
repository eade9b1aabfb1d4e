/// Makes the sound of tyres on the ground from noise and sine waves: gravel hiss, stones in the wheel arches, squeal
/// and suspension thumps. It belongs to whichever thread renders it, and never allocates.
#pragma once

#include <cstdint>
#include <span>

namespace Tervane {

/// What the car is doing; each 0..1.
struct SurfaceLevels {
    float tarmacSlip = 0.0f;
    float looseSlip = 0.0f;
    float frontArchGravel = 0.0f;
    float suspImpact = 0.0f;
};

class SurfaceSynthesiser {
public:
    explicit SurfaceSynthesiser(float outputRateHz);

    /// Overwrites the buffer, with the same value in every channel of a frame.
    void Render(const SurfaceLevels& levels, float duck, std::span<float> interleaved, int channels);

private:
    /// White, in [-1, 1).
    float NextNoise();
    float Gravel(float noise);
    float StoneTicks(float noise);
    float Squeal(float noise);
    float Thump();
    /// Moves a phase on by one sample and gives its sine.
    float Oscillate(double& phase, double frequencyHz) const;

    float _sampleRate;  ///< Hz
    // Per sample, scaled so that they take the same time at any rate.
    float _smoothing;
    float _tickDecay;
    float _thumpDecay;

    std::uint32_t _rngState = 2463534242u;
    double _squealPhase = 0.0;  ///< cycles, 0..1
    double _squealPhase2 = 0.0;
    double _thumpPhase = 0.0;
    float _gravelLp1 = 0.0f;
    float _gravelLp2 = 0.0f;
    float _pebbleLp = 0.0f;
    float _squealLp = 0.0f;
    float _archTickEnv = 0.0f;
    float _thumpEnv = 0.0f;
    float _prevSuspTrigger = 0.0f;
    float _sTarmacSlip = 0.0f;  ///< smoothed, like the next two
    float _sLooseSlip = 0.0f;
    float _sFrontArchGravel = 0.0f;
};

}  // namespace Tervane
