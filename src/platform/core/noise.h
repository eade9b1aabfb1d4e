/// Smooth, repeatable noise.
#pragma once

namespace Tervane {

/// 2D gradient noise in 0..1, with features about one unit apart and 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

}  // namespace Tervane
