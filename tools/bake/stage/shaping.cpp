#include "bake/stage/shaping.h"

#include <algorithm>
#include <cmath>

#include "platform/core/noise.h"

namespace Tervane {
namespace {

float Signed(Vec2 point) {
    // The noise seldom comes near its bounds, so it is stretched to use them.
    return std::clamp((PerlinNoise(point.x, point.y) - 0.5f) * 2.8f, -1.0f, 1.0f);
}

/// Doubles the frequency, and turns the lattice so that no two octaves line up.
Vec2 NextOctave(Vec2 point) { return {1.6f * point.x - 1.2f * point.y, 1.2f * point.x + 1.6f * point.y}; }

}  // namespace

void Smooth(std::vector<float>& values, int radius) {
    const int reach = std::max(radius / 2, 1);
    const int last = static_cast<int>(values.size()) - 1;
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<float> source = values;
        for (int i = 0; i <= last; ++i) {
            float sum = 0.0f;
            for (int k = i - reach; k <= i + reach; ++k) sum += source[std::clamp(k, 0, last)];
            values[i] = sum / static_cast<float>(2 * reach + 1);
        }
    }
}

LandNoise::LandNoise(std::uint32_t seed, int layer, float wavelength)
    : _offset(static_cast<float>(seed % 97) * 2.37f + 0.31f, static_cast<float>(layer) * 17.43f + 0.57f),
      _wavelength(wavelength) {}

float LandNoise::Rolling(Vec2 position) const {
    const Vec2 point = position / _wavelength + _offset;
    return 0.72f * Signed(point) + 0.28f * Signed(NextOctave(point));
}

float LandNoise::Ridged(Vec2 position) const {
    Vec2 point = position / _wavelength + _offset;
    float sum = 0.0f;
    for (const float share : {0.56f, 0.26f, 0.12f, 0.06f}) {
        const float crest = 1.0f - std::abs(Signed(point));
        sum += share * crest * crest;
        point = NextOctave(point);
    }
    return sum;
}

}  // namespace Tervane
