/*
 * Rescales GLM's signed gradient noise to 0..1, clamping any overshoot.
 */
#include "platform/core/noise.h"

#include <glm/gtc/noise.hpp>

#include "platform/core/maths.h"

namespace Tervane {

float PerlinNoise(float x, float y) { return Clamp01(0.5f + 0.5f * glm::perlin(Vec2(x, y))); }

}  // namespace Tervane
