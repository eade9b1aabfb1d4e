/// The curves and noises that roads and land are shaped with.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/maths.h"

namespace Tervane {

/// Eases from 0 at `from` to 1 at `to`.
inline float Ramp(float from, float to, float value) { return Smooth01(InverseLerp(from, to, value)); }

/// Evens out a row of values with a bell-shaped window that reaches about `radius` entries each way.
void Smooth(std::vector<float>& values, int radius);

/// A noise over the map. Each seed and layer gives another one.
class LandNoise {
public:
    LandNoise(std::uint32_t seed, int layer, float wavelength);

    /// Soft swells, -1..1.
    float Rolling(Vec2 position) const;

    /// Sharp crests between rounded hollows, with spurs on their flanks, 0..1.
    float Ridged(Vec2 position) const;

private:
    Vec2 _offset;       ///< in wavelengths
    float _wavelength;  ///< m
};

}  // namespace Tervane
